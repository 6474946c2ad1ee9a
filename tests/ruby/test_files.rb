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
end
