# docs/guide.md builds a plug-in step by step. This test does what a reader does: it writes
# every file the guide shows, runs every command block in a folder of its own, and compares
# what each printed with the output block under it (support/doc_pages.rb). The pictures the
# runs take are compared with docs/guide/*.png; LUMIVANE_GUIDE_PICTURES=update stores them
# there instead.
require "minitest/autorun"
require "tmpdir"
require_relative "support/doc_pages"

class TestGuide < Minitest::Test
  GUIDE = File.join(DocPages::ROOT, "docs", "guide.md")
  PICTURES = File.join(DocPages::ROOT, "docs", "guide")

  def test_output_pattern
    [["a\n...\nz\n", "a\nb\nc\nz\n", true], ["a\n...\nz\n", "a\nz\n", true],
     ["a\nz\n", "a\nb\nz\n", false], ["a\n", "a\nb\n", false],
     ["path: ...\nz\n", "path: /tmp/x\nz\n", true], ["path: ...\n", "path: /tmp\nmore\n", false],
     ["path: ...\n", "file: /tmp\n", false],
     ["open '.../a/b.mnu' failed\n", "open '/tmp/x/a/b.mnu' failed\n", true],
     ["open '.../a/b.mnu' failed\n", "open '/tmp/x/A/b.mnu' failed\n", false],
     ["open '.../b.mnu'\n", "open '/tmp\nx/b.mnu'\n", false]].each do |expected, actual, matches|
      assert_equal matches, DocPages.output_matches?(expected, actual), [expected, actual].inspect
    end
  end

  # name => file of every picture the guide links and of every picture a run took.
  def pictures(plugin)
    linked = File.read(GUIDE).scan(%r{\]\(guide/([\w-]+\.png)\)}).flatten.uniq
    taken = Dir.glob(File.join(plugin, "*.png")).map { |file| File.basename(file) }
    [linked, taken]
  end

  def test_every_snippet_runs_as_the_guide_says
    Dir.mktmpdir("lumivane-guide") do |folder|
      plugin = File.join(folder, "hap")
      faults = DocPages.walk(GUIDE, folder, plugin)
      assert_empty faults, faults.join("\n")

      linked, taken = pictures(plugin)
      assert_equal linked.sort, taken.sort, "the pictures the guide links are not those its runs take"
      if ENV["LUMIVANE_GUIDE_PICTURES"] == "update"
        FileUtils.mkdir_p(PICTURES)
        FileUtils.rm(Dir.glob(File.join(PICTURES, "*.png")))
        FileUtils.cp(taken.map { |name| File.join(plugin, name) }, PICTURES)
      else
        stale = linked.reject { |name| File.exist?(File.join(PICTURES, name)) && FileUtils.identical?(File.join(PICTURES, name), File.join(plugin, name)) }
        assert_empty stale, "pictures differ from docs/guide; look at them, then store them with: " \
                            "LUMIVANE_GUIDE_PICTURES=update ctest --test-dir build -R ruby_test_guide"
      end
    end
  end
end
