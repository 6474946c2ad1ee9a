require_relative "support/helper"
require_relative "support/png_files"

class ImageMethodsTest < Minitest::Test
  WHITE = [255, 255, 255].freeze
  RED = [255, 0, 0].freeze

  # Receives the measurements in the order they are set.
  class Extent
    attr_reader :calls

    def initialize = @calls = []

    %w[width height xmin ymin xmax ymax].each do |field|
      define_method("#{field}=") { |value| @calls << [field, value] }
    end
  end

  def setup
    @lv = Lumivane.new
    @dir = Dir.mktmpdir("images", SCRATCH_HOME)
    @input = file("in.png")
    rows = Array.new(4) { Array.new(4) { WHITE } }
    rows[1][2] = RED
    PngFiles.write(@input, rows)
  end

  def file(name) = File.join(@dir, name)

  def test_get_image_size_sets_the_fields_in_order
    extent = Extent.new
    assert_equal true, @lv.dll_call_get_image_size(@input, extent)
    assert_equal [["width", 4], ["height", 4], ["xmin", 2], ["ymin", 1], ["xmax", 2], ["ymax", 1]], extent.calls
    assert_equal false, @lv.dll_call_get_image_size(file("missing.png"), extent)
  end

  def test_an_object_without_the_setters_raises_its_own_error
    assert_raises(NoMethodError) { @lv.dll_call_get_image_size(@input, Object.new) }
  end

  def test_make_alpha_writes_png_whatever_the_name
    assert_equal true, @lv.dll_call_make_alpha(@input, file("mask.jpg"), false, 0xFFFFFF)
    width, height, type, rows = PngFiles.read(file("mask.jpg"))
    assert_equal [4, 4, 6], [width, height, type]
    assert_equal [255, 0, 0, 255], rows[1][2]
    assert_equal 15, rows.flatten(1).count([150, 255, 150, 0])

    assert_equal true, @lv.dll_call_make_alpha(@input, file("trim.png"), true, "#ffffff")
    assert_equal [1, 1], PngFiles.read(file("trim.png"))[0, 2]
  end

  def test_make_alpha2_refuses_images_of_different_sizes
    PngFiles.write(file("tall.png"), Array.new(5) { Array.new(4) { WHITE } })
    assert_equal false, @lv.dll_call_make_alpha2(@input, file("tall.png"), file("out.png"), false, 0)
    assert_equal true, @lv.dll_call_make_alpha2(@input, @input, file("out.png"), true, 0xFFFFFF)
    assert_equal [1, 1], PngFiles.read(file("out.png"))[0, 2]
  end

  def test_trim_image_and_get_image_data
    assert_equal true, @lv.dll_call_trim_image(@input, file("trimmed.png"))
    assert_equal 1, @lv.dll_call_get_image_data(file("trimmed.png"), "width")
    PngFiles.write(file("wide.png"), [Array.new(4) { RED }, Array.new(4) { RED }])
    assert_equal 0.5, @lv.dll_call_get_image_data(file("wide.png"), "height_to_width")
    assert_equal 2, @lv.dll_call_get_image_data(file("wide.png"), "height")
    assert_nil @lv.dll_call_get_image_data(file("wide.png"), "Width")
    assert_nil @lv.dll_call_get_image_data(file("none.png"), "width")
  end

  def test_trim_alpha_and_merge
    PngFiles.write(file("alpha.png"), [[[1, 2, 3, 0], [4, 5, 6, 128]], [[7, 8, 9, 0], [1, 1, 1, 0]]])
    assert_equal true, @lv.dll_call_trim_alpha(file("alpha.png"), file("cut.png"))
    assert_equal [1, 1], PngFiles.read(file("cut.png"))[0, 2]

    PngFiles.write(file("black.png"), [[[0, 0, 0]]])
    PngFiles.write(file("over.png"), [[[255, 255, 255, 128]]])
    assert_equal true, @lv.dll_call_merge_alpha_image(file("black.png"), file("over.png"), file("merged.png"))
    assert_equal [128, 128, 128], PngFiles.read(file("merged.png"))[3][0][0]
    assert_equal false, @lv.dll_call_merge_alpha_image(file("black.png"), file("over.png"), file("no/dir/x.png"))
  end
end
