require_relative "support/helper"
require_relative "support/png_files"

# Plug-ins killed at random moments while the library writes their profile or their images:
# no file is ever damaged, and no temporary file stays behind once the library writes in
# the folder again.
class KilledWritersTest < Minitest::Test
  KILLS = 25
  COMPANY = File.join(ENV.fetch("XDG_CONFIG_HOME"), "Brightwold Systems")

  def temporaries(folder) = Dir.children(folder).select { |name| name.include?(".lvtmp-") }

  # Starts the writer afresh KILLS times and kills it at a random moment after it began.
  def kill_repeatedly(code, started)
    random = Random.new(31)
    KILLS.times do
      pid = Process.spawn(RbConfig.ruby, "-W0", "-I", EXT_DIR, "-e", code, out: File::NULL, err: File::NULL)
      deadline = Time.now + 10
      sleep 0.005 until started.call || Time.now > deadline
      sleep random.rand(0.0..0.03)
      Process.kill("KILL", pid)
      Process.wait(pid)
    end
  end

  def test_killed_profile_writers
    writer = <<~RUBY
      require "BWS_Lumivane_20_2010"
      lv = Lumivane.new
      50.times { |k| lv.dll_call_preset_global_String("skill_\#{k}", "profile", "", 0) }
      (1..).each { |i| lv.dll_call_set_global_String("skill_\#{i % 50}", "v" * 3000 + i.to_s) }
    RUBY
    profile = File.join(COMPANY, "Profile.ini")
    kill_repeatedly(writer, -> { File.size?(profile) })
    lv = Lumivane.new
    # A write of another file in the folder removes what a writer killed at its rename left.
    lv.dll_call_putini("S", "k", "v", "Other.ini")
    assert_empty temporaries(COMPANY)
    stored = File.read(profile)
    assert_match(/\A\[Globals\]\n(skill_\d+=v{3000}\d+\n)+\z/, stored, "a damaged profile")
  end

  def test_killed_image_writers
    folder = Dir.mktmpdir("killed", SCRATCH_HOME)
    input = File.join(folder, "in.png")
    PngFiles.write(input, Array.new(400) { |y| Array.new(400) { |x| [x % 256, y % 256, 255] } })
    output = File.join(folder, "out.png")
    writer = <<~RUBY
      require "BWS_Lumivane_20_2010"
      lv = Lumivane.new
      loop { lv.dll_call_make_alpha(#{input.inspect}, #{output.inspect}, false, 0xFFFFFF) }
    RUBY
    kill_repeatedly(writer, -> { File.size?(output) })
    lv = Lumivane.new
    assert_equal true, lv.dll_call_make_alpha(input, File.join(folder, "other.png"), false, 0xFFFFFF)
    assert_empty temporaries(folder)
    width, height, = PngFiles.read(output)
    assert_equal [400, 400], [width, height], "a damaged picture"
  end
end
