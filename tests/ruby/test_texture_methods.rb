require_relative "support/helper"
require_relative "support/png_files"

class TextureMethodsTest < Minitest::Test
  TEMPORARY = File.join(SCRATCH_HOME, "lumivane-#{Process.uid}")

  def setup
    @lv = Lumivane.new
    @dir = Dir.mktmpdir("textures", SCRATCH_HOME)
  end

  def file(name) = File.join(@dir, name)

  def test_make_tileable_drops_odd_edges_and_keeps_its_working_files_private
    PngFiles.write(file("in.png"), Array.new(3) { |y| Array.new(5) { |x| [40 * x, 60 * y, 9] } })
    Dir.chdir(@dir) do
      assert_equal true, @lv.dll_call_make_tileable(file("in.png"), file("tile.png"), "r")
    end
    assert_equal [4, 2], PngFiles.read(file("tile.png"))[0, 2]
    %w[diagonal.png radial_mask.png radial_merge1.png radial_merge2.png].each do |name|
      assert File.exist?(File.join(TEMPORARY, name)), name
    end
    assert_equal %w[in.png tile.png], Dir.children(@dir).sort
  end

  def test_make_tileable_answers_false_for_what_it_cannot_make
    assert_equal false, @lv.dll_call_make_tileable(file("none.png"), file("tile.png"), "l")
    PngFiles.write(file("in.png"), [[[1, 2, 3], [4, 5, 6]], [[7, 8, 9], [1, 1, 1]]])
    assert_equal false, @lv.dll_call_make_tileable(file("in.png"), file("no/dir/tile.png"), "l")
  end

  def test_adjust_illumination_flattens_a_grey_ramp
    PngFiles.write(file("ramp.png"), Array.new(2) { Array.new(4) { |x| [50 + 30 * x] * 3 } })
    assert_equal true, @lv.dll_call_adjust_illumination(file("ramp.png"), file("flat.jpg"))
    width, height, _type, rows = PngFiles.read(file("flat.jpg"))
    assert_equal [4, 2], [width, height]
    assert_equal [[110, 110, 110]], rows.flatten(1).uniq
    assert_equal false, @lv.dll_call_adjust_illumination(file("none.png"), file("out.png"))
  end
end
