require_relative "support/helper"

# The sample plug-in's main dialog runs dialog commands on clicks: a button sets a
# variable, another calls back into the plug-in's Ruby, a check box switches on the log.
class SampleCommandsTest < Minitest::Test
  def test_sample_dialog_runs_dc_and_rb_commands
    sample = File.expand_path("../../examples/sample_plugin/run.rb", __dir__)
    out, err, status = Open3.capture3(RbConfig.ruby, "-W0", sample, EXT_DIR)
    assert status.success?, err
    assert_includes out, "sample: called back from sample_main (it's the sample): image width 1920"
    # The views dialog and the text viewer take all their steps.
    refute_match(/script stops here/, err)
    assert_includes out, "sample: views dialog answered 1"
    assert_includes out, "sample:   isample_render_picked = 1"
    assert_includes out, "sample: text viewer answered nil"
    lines = out[/log file .*LOG_FILE\.txt: (\d+) lines so far/, 1]
    assert lines && lines.to_i.positive?, out
  end
end
