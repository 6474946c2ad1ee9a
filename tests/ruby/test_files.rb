require_relative "support/helper"
require_relative "support/png_files"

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

  # A FIFO nobody writes, a device and a folder given to every method that opens a file by
  # the caller's name: each answers at once (the run is stopped if one waits) with its
  # road's message, and the names stay what they were.
  NO_FILE_DIALOG = <<~'DCL'
    ab_no_file : dialog {
        label = "No file";
        image_box { sid = "picture"; global = "sab_picture"; width = 10; height = 4; }
        comm_ok_cancel;
    }
  DCL

  NO_FILE_PLUGIN = <<~'RUBY'
    path, ini = ARGV[1], ARGV[2]
    extent = Struct.new(:width, :height, :xmin, :ymin, :xmax, :ymax).new
    good = File.join(File.dirname(path), "good.png")
    out = File.join(File.dirname(path), "out.png")
    p [lv.dll_call_load_language_handler(path), lv.dll_call_save_language_handler_strings(path),
       lv.dll_call_check_file_for_write(path, false, false, true),
       lv.dll_call_putini("S", "k", "v", ini), lv.dll_call_getini("S", "k", "dflt", ini),
       lv.dll_call_get_image_size(path, extent), lv.dll_call_trim_image(path, out),
       lv.dll_call_make_alpha(path, out, false, 0), lv.dll_call_get_image_data(path, "width"),
       lv.dll_call_merge_alpha_image(path, good, out), lv.dll_call_make_alpha(good, path, false, 0)]
    lv.dll_call_set_global_String("sab_picture", path)
    p lv.dll_call_load_dialog("ab_no_file")
  RUBY

  def test_names_that_are_no_files_are_refused_at_once_on_every_road
    # A short folder: the messages show names of up to 80 bytes whole.
    Dir.mktmpdir("lv", "/tmp") do |folder|
      FileUtils.cp_r(File.join(FIXTURES, "dialogs", "appl"), folder)
      File.write(File.join(folder, "appl", "ab", "dcl", "ab_no_file.dcl"), NO_FILE_DIALOG)
      company = File.join(ENV.fetch("XDG_CONFIG_HOME"), "Brightwold Systems")
      FileUtils.mkdir_p(company)
      File.mkfifo(File.join(folder, "fifo"))
      File.mkfifo(File.join(company, "fifo.ini"))
      File.symlink("/dev/zero", File.join(folder, "device"))
      File.symlink("/dev/zero", File.join(company, "device.ini"))
      FileUtils.mkdir_p([File.join(folder, "folder"), File.join(company, "folder.ini")])
      PngFiles.write(File.join(folder, "good.png"), [[[255, 0, 0]] * 4] * 4)
      { "fifo" => "a FIFO", "device" => "a character device", "folder" => "a folder" }.each do |name, kind|
        path = File.join(folder, name)
        out, err, status = Open3.capture3({ "LUMIVANE_DEBUG_OUTPUT" => "stderr" }, "timeout", "60", RbConfig.ruby, "-W0",
                                          "-I", EXT_DIR, "-e", plugin_source(NO_FILE_PLUGIN), folder, path,
                                          "#{name}.ini")
        refute_equal 124, status.exitstatus, "#{name}: a method waited"
        assert status.success?, err
        assert_equal "[false, false, false, nil, \"dflt\", false, false, false, nil, false, false]\n2\n", out, name
        ["Translation file could not be opened for read: #{path}",
         "Cannot create file: '#{path}'.",
         "Cannot write to ruby file file: #{path}",
         "Ini file name refused - it is not a regular file (#{kind}): #{name}.ini",
         "Could not load image: #{path}",
         "Could not create load image : #{path}",
         "Image not found: #{path}",
         "Could not load image1: #{path}",
         "Cannot save Alpha Image: #{path}",
         "*** ERROR: Image not found: #{path}"].each { |message| assert_includes err, message, name }
        assert_equal 2, err.scan("*** ERROR: Ini file name refused").size, name
      end
      assert File.pipe?(File.join(folder, "fifo"))
      assert File.pipe?(File.join(company, "fifo.ini"))
      assert File.symlink?(File.join(folder, "device"))
      refute File.exist?(File.join(folder, "out.png"))
    end
  end

  # The debug output and the font file that the environment names are no exception: a FIFO
  # there stops nothing (no debug line is written; the built-in font draws).
  def test_environment_names_that_are_no_files_stop_nothing
    Dir.mktmpdir("lv", "/tmp") do |folder|
      FileUtils.cp_r(File.join(FIXTURES, "dialogs", "appl"), folder)
      File.write(File.join(folder, "appl", "ab", "dcl", "ab_no_file.dcl"), NO_FILE_DIALOG)
      fifo = File.join(folder, "fifo")
      File.mkfifo(fifo)
      out, err, status = Open3.capture3({ "LUMIVANE_DEBUG_OUTPUT" => fifo, "LUMIVANE_FONT_FILE" => fifo }, "timeout", "60",
                                        RbConfig.ruby, "-W0", "-I", EXT_DIR, "-e",
                                        plugin_source('p lv.dll_call_load_dialog("ab_no_file")'), folder)
      refute_equal 124, status.exitstatus, "the run waited"
      assert status.success?, err
      assert_equal "2\n", out
      assert File.pipe?(fifo)
    end
  end

  def test_bare_translation_name_is_found_in_the_application_folder
    @lv.dll_call_set_application_folder(File.join(FIXTURES, "files", "windows_app"), nil)
    assert_equal true, @lv.dll_call_load_language_handler("german.csv")
    assert_equal false, @lv.dll_call_load_language_handler("french.csv")
  end
end
