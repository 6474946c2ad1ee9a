# The pattern of a plug-in's own test: run the plug-in in a fresh Ruby with a scripted user
# and a scratch home, then check what the dialog left in the plug-in's settings.
# Run: LUMIVANE_EXT_DIR=<build>/ext ruby test_my_plugin.rb
require "minitest/autorun"
require "open3"
require "rbconfig"
require "tmpdir"

class TestMyPlugin < Minitest::Test
  HERE = __dir__

  # Runs my_plugin.rb as a user who follows `steps`; answers its "key=value" lines as a
  # Hash and the settings file it left.
  def run_plugin(steps)
    Dir.mktmpdir("my-plugin-home") do |home|
      script = File.join(home, "user.script")
      File.write(script, steps)
      env = {
        "HOME" => home, "XDG_CONFIG_HOME" => File.join(home, ".config"),
        "XDG_DOCUMENTS_DIR" => File.join(home, "Documents"), "TMPDIR" => home,
        "LUMIVANE_USER_SCRIPT" => script
      }
      out, err, status = Open3.capture3(env, RbConfig.ruby, "-W0", "-I", ENV.fetch("LUMIVANE_EXT_DIR"),
                                        File.join(HERE, "my_plugin.rb"), HERE)
      assert status.success?, err
      profiles = Dir.glob(File.join(home, ".config", "**", "Profile.ini"))
      return out.lines.to_h { |line| line.chomp.split("=", 2) }, profiles.map { |file| File.read(file) }.join
    end
  end

  # OK and Cancel both copy what the user typed into the variables and save them; only the
  # answer tells them apart. A user who touches nothing keeps the defaults, and a default
  # that nobody set is not stored.
  def test_the_dialog_leaves_what_the_user_typed
    typed = <<~STEPS
      type "Name:" Moonrise
      type "Size:" 1280
      pick "Format:" JPEG
      check "Open when done"
    STEPS
    {
      "#{typed}click OK\n" => { "answer" => "1", "name" => "Moonrise", "size" => "1280", "format" => "1", "open" => "true" },
      "#{typed}click Cancel\n" => { "answer" => "2", "name" => "Moonrise", "size" => "1280", "format" => "1", "open" => "true" },
      "click OK\n" => { "answer" => "1", "name" => "untitled", "size" => "800", "format" => "0", "open" => "false" },
    }.each do |steps, expected|
      values, profile = run_plugin(steps)
      assert_equal expected, values, steps
      if expected["name"] == "untitled"
        refute_includes profile, "smyp_name", steps
      else
        assert_includes profile, "smyp_name=#{expected['name']}", steps
      end
    end
  end
end
