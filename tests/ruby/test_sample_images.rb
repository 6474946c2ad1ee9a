require_relative "support/helper"

# The sample plug-in, run as a user would run it, makes its alpha mask and trimmed label
# from the images of its application folder, and saves a label filtered in its editor.
class SampleImagesTest < Minitest::Test
  def test_sample_makes_the_alpha_mask_and_the_trimmed_image
    sample = File.expand_path("../../examples/sample_plugin/run.rb", __dir__)
    out, err, status = Open3.capture3(RbConfig.ruby, "-W0", sample, EXT_DIR)
    assert status.success?, err
    assert_includes out, "sample: make_alpha answered true"
    assert_includes out, "sample: trim_image answered true"
    assert_match(/logo_alpha\.png: 10 x 8$/, out)
    assert_match(/label_trimmed\.png: 11 x 4$/, out)
    # The user's filtered label, saved from the filter editor.
    assert_includes out, "sample: filter editor answered 1"
    assert_includes out, "sample:   saved label_filtered.png: 16 x 12"
  end
end
