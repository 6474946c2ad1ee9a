require_relative "support/helper"

class GlobalsMethodsTest < Minitest::Test
  PROFILE = File.join(ENV.fetch("XDG_CONFIG_HOME"), "Brightwold Systems", "Profile.ini")

  def setup
    @lv = Lumivane.new
    @debug = File.join(SCRATCH_HOME, "debug-#{name}.txt")
    ENV["LUMIVANE_DEBUG_OUTPUT"] = @debug
  end

  def teardown
    ENV.delete("LUMIVANE_DEBUG_OUTPUT")
  end

  def debug_text = File.exist?(@debug) ? File.read(@debug) : ""

  def test_typed_getters_and_setters
    [
      [:dll_call_set_global_int, :dll_call_get_global_int, "it_count", "42abc", 42],
      [:dll_call_set_global_int, :dll_call_get_global_int, "it_big", 4_294_967_295, -1],
      [:dll_call_set_global_double, :dll_call_get_global_double, "rt_scale", "2.5", 2.5],
      [:dll_call_set_global_String, :dll_call_get_global_String, "st_name", 1.5, "1.5"],
      [:dll_call_set_global_bool, :dll_call_get_global_bool, "bt_on", "2", true],
      [:dll_call_set_global_bool, :dll_call_get_global_bool, "bt_off", nil, false],
      [:dll_call_set_global_COLORREF, :dll_call_get_global_COLORREF, "ct_color", "#ff8000", 0x0080FF],
      [:dll_call_set_global_COLORREF, :dll_call_get_global_COLORREF, "ct_high", 0x7F112233, 0x112233],
    ].each do |setter, getter, name, value, expected|
      @lv.public_send(setter, name, value)
      assert_equal expected, @lv.public_send(getter, name), "#{setter}(#{name}, #{value.inspect})"
    end
    assert_equal true, @lv.dll_call_set_global_String("st_x", "y")
    assert_nil @lv.dll_call_set_global_int("it_x", 1)
    assert_equal 0, @lv.dll_call_get_global_int("it_never_set")
  end

  def test_first_letter_warnings
    assert_equal false, @lv.dll_call_get_global_bool("ib_flag")
    assert_equal "u", @lv.dll_call_get_global_save_type("ib_flag"), "the bool getter read the table"
    assert_equal true, @lv.dll_call_set_global_bool("ib_flag", true)
    assert_equal 1, @lv.dll_call_get_global_int("ib_flag")
    @lv.dll_call_set_global_int("bi_flag", 5)
    assert_equal 5, @lv.dll_call_get_global_int("bi_flag")
    assert_equal 0, @lv.dll_call_get_global_int("")
    @lv.dll_call_get_global_COLORREF("rc")
    text = debug_text
    [
      "Boolean variable names should start with 'b': ib_flag",
      "Integer variable names should start with 'i': bi_flag",
      "Integer variable names should start with 'i': 'bi_flag'\n\nCalled from: ",
      "Integer variable names should start with 'i': ''",
      "COLORREF variable names should start with 'c': rc",
    ].each { |warning| assert_includes text, "*** ERROR: #{warning}" }
    assert_match(/Called from: .*test_globals\.rb/, text)
  end

  def test_presets_and_save_type_letters
    @lv.dll_call_preset_global_int("ip_plain", "global", 3, 0)
    @lv.dll_call_preset_global_int("ip_saved", "profile", 4, 0)
    @lv.dll_call_preset_global_String("sp_db", "database", "d", 0)
    @lv.dll_call_preset_global_bool("bp_opt", "option", true, 0)
    @lv.dll_call_preset_global_COLORREF("cp_nd", "non database", "#010203", 0)
    @lv.dll_call_preset_global_double("rp_x", "xyz", 1.5, 0)
    {
      "ip_plain" => "n", "ip_saved" => "up", "sp_db" => "d", "bp_opt" => "o", "cp_nd" => "n",
      "rp_x" => "up", "nothing" => "u",
    }.each { |name, letters| assert_equal letters, @lv.dll_call_get_global_save_type(name), name }
    assert_equal [3, 4, "d", true, 0x030201, 1.5],
                 [@lv.dll_call_get_global_int("ip_plain"), @lv.dll_call_get_global_int("ip_saved"),
                  @lv.dll_call_get_global_String("sp_db"), @lv.dll_call_get_global_bool("bp_opt"),
                  @lv.dll_call_get_global_COLORREF("cp_nd"), @lv.dll_call_get_global_double("rp_x")]
    assert_includes debug_text, "Save type not know for: rp_x: xyz"
    @lv.dll_call_preset_global_int("ip_setmode", "profile", 11, 1)
    assert_equal 11, @lv.dll_call_get_global_int("ip_setmode")
    assert_equal "u", @lv.dll_call_get_global_save_type("nothing"), "asking created a variable"
  end

  def test_get_globals_lists_sorted_typed_values
    @lv.dll_call_preset_global_int("ig_b", "database", 2, 0)
    @lv.dll_call_preset_global_String("sg_a", "option", "text", 0)
    @lv.dll_call_preset_global_double("rg_c", "database", 0.25, 0)
    @lv.dll_call_preset_global_bool("bg_d", "database", true, 0)
    @lv.dll_call_preset_global_COLORREF("cg_e", "option", 0xFF, 0)
    @lv.dll_call_preset_global_double("pg_point", "database", 0, 0)
    @lv.dll_call_preset_global_int("ig_memory", "global", 1, 0)
    database = @lv.dll_call_get_globals(true, false)
    assert_equal({ "bg_d" => true, "cg_e" => 0xFF, "ig_b" => 2, "pg_point" => nil, "rg_c" => 0.25, "sg_a" => "text" },
                 database.select { |k, _| k.match?(/\A.g_/) })
    names = database.keys
    assert_equal names.sort, names
    assert_includes @lv.dll_call_get_globals(false, false).keys, "ig_memory"
    @lv.dll_call_set_global_int("ig_b", 9)
    assert_equal({ "ig_b" => 9 }, @lv.dll_call_get_globals(true, true).select { |k, _| k.match?(/\A.g_/) })

    assert_nil @lv.dll_call_reset_globals
    assert_equal 2, @lv.dll_call_get_global_int("ig_b")
    @lv.dll_call_set_global_int("ig_memory", 5)
    @lv.dll_call_reset_globals
    assert_equal 5, @lv.dll_call_get_global_int("ig_memory")
  end

  def test_set_global_value_by_first_letter
    { "bv_x" => [1, :dll_call_get_global_bool, true], "cv_x" => ["#000010", :dll_call_get_global_COLORREF, 0x100000],
      "iv_x" => ["7", :dll_call_get_global_int, 7], "rv_x" => ["0.5", :dll_call_get_global_double, 0.5],
      "sv_x" => [12, :dll_call_get_global_String, "12"] }.each do |name, (value, getter, expected)|
      assert_nil @lv.dll_call_set_global_value(name, value)
      assert_equal expected, @lv.public_send(getter, name), name
    end
    assert_nil @lv.dll_call_set_global_value("pv_point", "(1,2,3)")
    assert_equal "u", @lv.dll_call_get_global_save_type("pv_point")
  end

  def test_keyword_display_string_and_trace_switch
    @lv.dll_call_set_global_int("ik_use_big_icons", 3)
    assert_equal "", @lv.dll_call_get_global_keyword("ik_use_big_icons")
    assert_equal "Use big icons = 3", @lv.dll_call_get_global_display_string("ik_use_big_icons")
    assert_equal "Use big icons", @lv.dll_call_get_global_keyword("ik_use_big_icons")
    assert_nil @lv.dll_call_get_global_keyword("ik_missing")
    assert_includes debug_text, "Global not defined: ik_missing"
    assert_equal "global ik_other not defined", @lv.dll_call_get_global_display_string("ik_other")
    assert_equal "u", @lv.dll_call_get_global_save_type("ik_other")
    assert_equal false, @lv.dll_call_is_name_for_traces("ik_use_big_icons")
  end

  def test_profile_values_survive_a_restart_of_ruby
    @lv.dll_call_preset_global_String("sr_folder", "profile", "/default", 0)
    @lv.dll_call_set_global_String("sr_folder", "/chosen")
    @lv.dll_call_preset_global_int("ir_runs", "non database", 0, 0)
    @lv.dll_call_set_global_int("ir_runs", 3)
    @lv.dll_call_preset_global_int("ir_memory", "global", 0, 0)
    @lv.dll_call_set_global_int("ir_memory", 3)
    out, err, status = run_fresh_ruby(<<~RUBY)
      require "BWS_Lumivane_20_2010"
      lv = Lumivane.new
      lv.dll_call_preset_global_String("sr_folder", "profile", "/default", 0)
      lv.dll_call_preset_global_int("ir_runs", "n", 0, 0)
      lv.dll_call_preset_global_int("ir_memory", "global", 0, 0)
      p [lv.dll_call_get_global_String("sr_folder"), lv.dll_call_get_global_int("ir_runs"),
         lv.dll_call_get_global_int("ir_memory")]
    RUBY
    assert status.success?, err
    assert_equal '["/chosen", 3, 0]', out.strip
    assert_includes File.read(PROFILE), "sr_folder=/chosen"
  end

  def test_ini_files_by_bare_name
    assert_nil @lv.dll_call_putini("Section", "key", "value", "plugin.ini")
    assert_equal "value", @lv.dll_call_getini("SECTION", "KEY", "dflt", "plugin.ini")
    assert_equal "dflt", @lv.dll_call_getini("Section", "other", "dflt", "plugin.ini")
    assert_equal "[Section]\nkey=value\n",
                 File.read(File.join(ENV.fetch("XDG_CONFIG_HOME"), "Brightwold Systems", "plugin.ini"))
    _, err = capture_subprocess_io do
      assert_nil @lv.dll_call_putini("Section", "key", "value", "../outside.ini")
      assert_nil @lv.dll_call_putini("Section", "key", "two\nlines", "plugin.ini")
    end
    assert_match(/Ini file name refused - it must name a file in the company folder: \.\.\/outside\.ini/, err)
    assert_match(/Cannot write \[Section\] key/, err)
    refute File.exist?(File.join(ENV.fetch("XDG_CONFIG_HOME"), "outside.ini"))
    assert_equal "value", @lv.dll_call_getini("Section", "key", "dflt", "plugin.ini")
  end

  # Names the file system refuses are reported as the names that leave the folder are, on
  # both roads; nothing is written.
  def test_ini_names_the_file_system_refuses_are_reported
    company = File.dirname(PROFILE)
    FileUtils.mkdir_p(company)
    before = Dir.children(company).sort
    {
      "n" * 65_536 => "it is longer than the file system takes: #{"n" * 64}... (65536 bytes)",
      "n" * 256 => "it is longer than the file system takes: #{"n" * 64}... (256 bytes)",
      "." => "it must name a file in the company folder: ."
    }.each do |name, why|
      _, err = capture_subprocess_io do
        assert_nil @lv.dll_call_putini("Section", "key", "value", name)
        assert_equal "dflt", @lv.dll_call_getini("Section", "key", "dflt", name)
      end
      assert_equal 2, err.scan("Ini file name refused - #{why}").size, err[0, 500]
    end
    assert_equal before, Dir.children(company).sort
    assert_nil @lv.dll_call_putini("Section", "key", "value", "n" * 255)
    assert_equal "value", @lv.dll_call_getini("Section", "key", "dflt", "n" * 255)
  end

  def test_texts_with_a_nul_byte_are_refused_not_cut
    @lv.dll_call_set_global_String("st_nul", "kept")
    _, err = capture_subprocess_io do
      @lv.dll_call_set_global_String("st_nul", "cut\0here")
      assert_nil @lv.dll_call_putini("Section", "key", "cut\0here", "nul.ini")
    end
    assert_equal "kept", @lv.dll_call_get_global_String("st_nul")
    assert_equal "dflt", @lv.dll_call_getini("Section", "key", "dflt", "nul.ini")
    assert_match(/Cannot set st_nul - the text holds a NUL byte/, err)
    assert_match(/Cannot write \[Section\] key/, err)
  end

  # A value holding a NUL byte (a hand-edited or damaged Profile.ini) reads as the text
  # before it, told once in the debug output; reading shows no dialog and writes nothing.
  def test_a_stored_value_with_a_nul_byte_is_read_without_a_write
    FileUtils.mkdir_p(File.dirname(PROFILE))
    File.binwrite(PROFILE, "[Globals]\nsr_nul=before\0after\n")
    before = File.stat(PROFILE)
    _, err = capture_subprocess_io do
      @lv.dll_call_preset_global_String("sr_nul", "profile", "d", 0)
      2.times { assert_equal "before", @lv.dll_call_get_global_String("sr_nul") }
    end
    refute_match(/Cannot write/, err)
    assert_equal "[Globals]\nsr_nul=before\0after\n", File.binread(PROFILE)
    assert_equal before.ino, File.stat(PROFILE).ino
    assert_equal 1, debug_text.scan("Stored value of sr_nul holds a NUL byte").size
  end

  def test_long_profile_values_are_read_whole
    long = "x" * 10_000
    assert_nil @lv.dll_call_putini("Section", "long", long, "long.ini")
    assert_equal long, @lv.dll_call_getini("Section", "long", "dflt", "long.ini")
  end
end
