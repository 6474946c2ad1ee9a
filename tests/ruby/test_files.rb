require_relative "support/helper"

class FilesMethodsTest < Minitest::Test
  def setup
    @lv = Lumivane.new
  end

  def test_folders_lie_below_the_environment_roots
    config = ENV.fetch("XDG_CONFIG_HOME")
    documents = ENV.fetch("XDG_DOCUMENTS_DIR")
    {
      dll_call_get_my_documents_folder: documents,
      dll_call_get_bws_user_folder: File.join(documents, "BWS"),
      dll_call_get_bws_app_data_folder: File.join(config, "BWS"),
    }.each do |method, folder|
      assert_equal folder, @lv.public_send(method), method
      assert File.directory?(folder), "#{method} made #{folder}"
    end
  end

  # One test: the install folder also fixes the install target of the run.
  def test_install_target_keeps_the_first_answer_and_install_folder_is_the_library_folder
    first = @lv.dll_call_get_install_target_dir("Brightwold Systems", "Vistrel")
    assert_equal File.join(@lv.dll_call_get_program_files, "Brightwold Systems", "Vistrel"), first
    assert_equal first, @lv.dll_call_get_install_target_dir("Tarnwick", "Mirlo")
    exe_folder = @lv.dll_call_get_exe_folder
    assert File.exist?(File.join(exe_folder, "BWS_Lumivane_20_2010.so")), exe_folder
    assert_equal exe_folder, @lv.dll_call_get_install_folder
  end

  def test_module_version
    assert_match(/\ACannot get version information - file not found: /, @lv.dll_call_get_module_version("/no/such.so"))
    Dir.mktmpdir do |dir|
      File.write(File.join(dir, "libdemo.so.4.5"), "")
      assert_equal "libdemo.so.4.5 4.5.0.0", @lv.dll_call_get_module_version(File.join(dir, "libdemo.so.4.5"))
    end
  end

  def test_from_csv_takes_the_first_field
    [
      ['"a,b",c', ",", "a,b"],
      ["a,b", "", "a"],
      ["x;y", ";x", "x"],
      ['"say ""hi""";z', ";", 'say "hi"'],
      ["  padded  ;z", ";", "padded"],
      ["", ",", ""],
    ].each do |text, delimiter, field|
      answer = @lv.dll_call_from_csv(text, delimiter)
      assert_equal field, answer, text
      assert_equal Encoding::UTF_8, answer.encoding
    end
  end

  def test_project_and_report_folders
    project = @lv.dll_call_get_project_folder
    assert_equal @lv.dll_call_get_user_app_data_folder, project
    assert_equal @lv.dll_call_get_my_documents_folder, @lv.dll_call_get_report_folder
    chosen = File.join(SCRATCH_HOME, "projects", "house")
    FileUtils.mkdir_p(File.dirname(chosen))
    @lv.dll_call_set_global_String("scomm_project_folder", chosen)
    @lv.dll_call_set_global_int("icomm_save_reports_to", 1)
    assert_equal chosen, @lv.dll_call_get_project_folder
    assert_equal File.join(chosen, "Reports"), @lv.dll_call_get_report_folder
    assert File.directory?(File.join(chosen, "Reports"))
    @lv.dll_call_set_global_String("scomm_project_folder", File.join(SCRATCH_HOME, "blocked", "deeper"))
    File.write(File.join(SCRATCH_HOME, "blocked"), "")
    _, err = capture_subprocess_io { assert_nil @lv.dll_call_get_report_folder }
    assert_match(/Cannot create Reports folder/, err)
  ensure
    @lv.dll_call_set_global_String("scomm_project_folder", "")
    @lv.dll_call_set_global_int("icomm_save_reports_to", 0)
  end

  def test_check_file_for_write_keeps_the_file_and_reads_flags_as_ruby_false_only
    Dir.mktmpdir do |dir|
      existing = File.join(dir, "kept.txt")
      File.write(existing, "precious")
      _, err = capture_subprocess_io do
        assert_equal false, @lv.dll_call_check_file_for_write(existing, nil, false, nil), "nil asks; the agent cancels"
      end
      assert_match(/ruby file file exists/, err)
      assert_equal true, @lv.dll_call_check_file_for_write(existing, false, false, nil)
      assert_equal "precious", File.read(existing)

      fresh = File.join(dir, "fresh.txt")
      assert_equal true, @lv.dll_call_check_file_for_write(fresh, true, true, true)
      refute File.exist?(fresh)

      File.write(File.join(dir, "blocker"), "")
      blocked = File.join(dir, "blocker", "x.txt")
      _, err = capture_subprocess_io { assert_equal false, @lv.dll_call_check_file_for_write(blocked, false, false, false) }
      refute_match(/Cannot write/, err, "false as the last flag is quiet")
      _, err = capture_subprocess_io { assert_equal false, @lv.dll_call_check_file_for_write(blocked, false, false, nil) }
      assert_match(/Cannot write to ruby file file: #{Regexp.escape(blocked)}/, err)
    end
  end

  def test_translation_table_round_trip
    german = File.join(FIXTURES, "files", "windows_app", "German.CSV")
    assert_equal true, @lv.dll_call_load_language_handler(german)
    assert_equal 15, @lv.dll_call_get_global_int("icomm_translation_size_increase")
    assert_equal "Cancel", @lv.dll_call_translate("Cancel")
    assert_equal Encoding::UTF_8, @lv.dll_call_translate("x").encoding
    Dir.mktmpdir do |dir|
      template = File.join(dir, "template.csv")
      assert_equal true, @lv.dll_call_save_language_handler_strings(template)
      lines = File.readlines(template, chomp: true)
      assert_equal "English;Translated", lines.shift
      english = lines.map { |line| @lv.dll_call_from_csv(line, ";").sub(/\A\d+: /, "") }
      assert_equal ["Blank separated", "Cancel", "Open file", "Save; then close", 'Say "hi"', "Two\nlines",
                    "Untranslated"].sort, english.sort
      assert_equal (1000..1006).to_a, lines.map { |line| @lv.dll_call_from_csv(line, ";").to_i }.sort
      assert_equal false, @lv.dll_call_save_language_handler_strings(File.join(dir, "no", "such", "t.csv"))
    end
    assert_equal false, @lv.dll_call_load_language_handler(File.join(FIXTURES, "missing.csv"))
  end

  def test_bare_translation_name_is_found_in_the_application_folder
    @lv.dll_call_set_application_folder(File.join(FIXTURES, "files", "windows_app"), nil)
    assert_equal true, @lv.dll_call_load_language_handler("german.csv")
    assert_equal false, @lv.dll_call_load_language_handler("french.csv")
  end
end
