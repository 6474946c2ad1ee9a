require_relative "support/helper"
require_relative "support/png_files"
require "digest"

class ImageToolsTest < Minitest::Test
  def setup
    @lv = Lumivane.new
    @dir = Dir.mktmpdir("tools", SCRATCH_HOME)
  end

  def file(name) = File.join(@dir, name)

  def test_bump_map_needs_a_trimmed_image_first
    _out, err, status = run_fresh_ruby(<<~RUBY)
      require "BWS_Lumivane_20_2010"
      print Lumivane.new.dll_call_make_bump_map("a.png", "b.png")
    RUBY
    assert status.success?, err
    assert_includes err, "ImageSize not set, save Trimmed Image first."
  end

  # The library installed in a folder of its own, with a stand-in bump-map tool below it.
  def test_bump_map_tool_gets_the_size_of_the_trimmed_image
    install = file("install")
    FileUtils.mkdir_p(File.join(install, "bumpmap"))
    FileUtils.cp(File.join(EXT_DIR, "BWS_Lumivane_20_2010.so"), install)
    record = file("tool.txt")
    tool = File.join(install, "bumpmap", "Reliefmaker.exe")
    File.write(tool, "#!/bin/sh\nprintf '%s|' \"$@\" > '#{record}'\n")
    File.chmod(0o700, tool)
    rows = Array.new(4) { Array.new(5) { [255, 255, 255] } }
    rows[1][1] = rows[2][3] = [9, 9, 9]
    PngFiles.write(file("in.png"), rows)
    out, err, status = Open3.capture3(RbConfig.ruby, "-W0", "-I", install, "-e", <<~RUBY)
      require "BWS_Lumivane_20_2010"
      lv = Lumivane.new
      print lv.dll_call_trim_image("#{file("in.png")}", "#{file("trimmed.png")}"), " "
      print lv.dll_call_make_bump_map("#{file("trimmed.png")}", "#{file("bump.png")}")
    RUBY
    assert status.success?, err
    assert_equal "true true", out
    assert_equal "input:#{file("trimmed.png")}|bmfile:#{file("bump.png")}|width:3|height:2|", File.read(record)
  end

  def test_model_thumbnail_comes_from_the_thumbnail_cache
    model = file("house.skp")
    File.write(model, "model")
    uri = "file://#{model}"
    thumbnail = File.join(ENV.fetch("XDG_CACHE_HOME"), "thumbnails", "normal", "#{Digest::MD5.hexdigest(uri)}.png")
    FileUtils.mkdir_p(File.dirname(thumbnail))
    PngFiles.write(thumbnail, [[[10, 20, 30], [40, 50, 60]]])
    texts = PngFiles.chunk("tEXt", "Thumb::URI\0#{uri}") + PngFiles.chunk("tEXt", "Thumb::MTime\0#{File.mtime(model).to_i}")
    data = File.binread(thumbnail)
    File.binwrite(thumbnail, data[0...-12] + texts + data[-12..])

    assert_equal false, @lv.dll_call_get_skp_thumbnail(model, file("house.png"), 128, 128)
    assert_equal [2, 1, 2, [[[10, 20, 30], [40, 50, 60]]]], PngFiles.read(file("house.png"))
    assert_equal false, @lv.dll_call_get_skp_thumbnail(file("none.skp"), file("none.png"), 128, 128)
    refute File.exist?(file("none.png"))
  end
end
