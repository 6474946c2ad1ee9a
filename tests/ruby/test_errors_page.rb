# docs/errors.md shows the messages of an author's mistakes. This test runs it as the guide's
# test runs the guide: with the guide's plug-in written out, it writes each mistake the page
# shows, runs its command and compares what was printed with the page's text.
require "minitest/autorun"
require "tmpdir"
require_relative "support/doc_pages"

class TestErrorsPage < Minitest::Test
  PAGE = File.join(DocPages::ROOT, "docs", "errors.md")
  GUIDE = File.join(DocPages::ROOT, "docs", "guide.md")

  # The mistakes the page must show by a run: what the library prints for each.
  MISTAKES = {
    "a misspelt control keyword" => "Unexpected '{}' group. Not preceeded by : dialog or a control name.: 'edit_bx'",
    "a dialog without its last '}'" => "comm_obrn_common.dcl(2):  Main dialog definition was not closed properly - missing '}'",
    "a missing include" => "Cannot open DCL input file: hap_shared.dcl",
    "a tab page without modeless" => "Tab page 'hap_tabs_notes' is not modeless: a page needs modeless = 1;",
    "a variable of the wrong letter" => "CString globals should start with 's': orch_tree_name",
    "a picture that is not there" => "Image not found: logo_on_blue.png",
    "a menu file that is not there" => "Cannot open file: '.../appl/hap/dcl/hap_shades.mnu'",
  }.freeze

  def test_every_mistake_is_shown_by_a_run
    blocks = DocPages.blocks(File.read(PAGE))
    printed = blocks.each_cons(2).select { |run, out| run.kind == "sh" && !run.not_run && out.kind == "text" }
                    .map { |_, out| out.text }.join
    MISTAKES.each { |mistake, message| assert_includes printed, message, "the page runs no example of #{mistake}" }
  end

  def test_every_example_prints_what_the_page_says
    Dir.mktmpdir("lumivane-errors") do |folder|
      plugin = File.join(folder, "hap")
      DocPages.write_files(GUIDE, plugin)
      faults = DocPages.walk(PAGE, folder, plugin)
      assert_empty faults, faults.join("\n")
    end
  end
end
