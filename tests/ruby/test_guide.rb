# docs/guide.md builds a plug-in step by step. This test does what a reader does: it writes
# every file the guide shows (a code block whose first line names its path), runs every
# command block in a folder of its own, and compares what each printed with the output
# block under it. The pictures the runs take are compared with docs/guide/*.png;
# LUMIVANE_GUIDE_PICTURES=update stores them there instead.
require "minitest/autorun"
require "fileutils"
require "open3"
require "tmpdir"

class TestGuide < Minitest::Test
  ROOT = File.expand_path("../..", __dir__)
  GUIDE = File.join(ROOT, "docs", "guide.md")
  PICTURES = File.join(ROOT, "docs", "guide")
  FILE_LINE = %r{\A(?://|#) ([\w./-]+\.(?:dcl|mnu|rb|script))\n}
  NOT_RUN = "<!-- not run -->"

  Block = Struct.new(:kind, :line, :text, :not_run)

  # The fenced blocks of the guide in order, each with its language, line and text.
  def self.blocks(text)
    found = []
    text.to_enum(:scan, /^```(\w*)\n(.*?)^```\n/m).each do
      match = Regexp.last_match
      before = text[0...match.begin(0)]
      found << Block.new(match[1], before.count("\n") + 1, match[2], before.rstrip.end_with?(NOT_RUN))
    end
    found
  end

  # An expected output line "..." stands for any number of lines.
  def self.output_matches?(expected, actual)
    pattern = expected.lines.map { |line| line == "...\n" ? "(?:.*\\n)*?" : Regexp.escape(line) }.join
    actual.match?(/\A#{pattern}\z/)
  end

  def test_output_pattern
    [["a\n...\nz\n", "a\nb\nc\nz\n", true], ["a\n...\nz\n", "a\nz\n", true],
     ["a\nz\n", "a\nb\nz\n", false], ["a\n", "a\nb\n", false]].each do |expected, actual, matches|
      assert_equal matches, TestGuide.output_matches?(expected, actual), [expected, actual].inspect
    end
  end

  # As the guide's start sets it up: the settings and documents inside the plug-in's folder.
  def run_environment(folder, plugin)
    { "HOME" => File.join(folder, "home"), "XDG_CONFIG_HOME" => File.join(plugin, "config"),
      "XDG_DOCUMENTS_DIR" => File.join(plugin, "documents"), "TMPDIR" => folder,
      "RUBYLIB" => ENV.fetch("LUMIVANE_EXT_DIR"), "LUMIVANE" => ROOT,
      "LUMIVANE_SNAPSHOT_DIR" => nil, "LUMIVANE_USER_SCRIPT" => nil, "LUMIVANE_DEBUG_OUTPUT" => nil }
  end

  # Writes the files and runs the commands in order; answers the mismatches found and
  # the plug-in's folder, which holds the pictures the runs took.
  def walk_guide(folder)
    plugin = File.join(folder, "hap")
    FileUtils.mkdir_p([plugin, File.join(folder, "home")])
    faults = []
    blocks = TestGuide.blocks(File.read(GUIDE))
    blocks.each_with_index do |block, index|
      next if block.not_run
      if (path = block.text[FILE_LINE, 1])
        File.write(File.join(plugin, path).tap { |file| FileUtils.mkdir_p(File.dirname(file)) }, block.text)
      elsif block.kind == "sh"
        out, err, status = Open3.capture3(run_environment(folder, plugin), "bash", "-e", "-c", block.text, chdir: plugin)
        faults << "guide line #{block.line}: #{block.text.strip} failed:\n#{err}" unless status.success?
        faults << "guide line #{block.line}: standard error:\n#{err}" unless err.empty?
        expected = blocks[index + 1]
        next unless expected&.kind == "text"

        unless TestGuide.output_matches?(expected.text, out)
          faults << "guide line #{expected.line}: #{block.text.strip} printed\n#{out}"
        end
      end
    end
    [faults, plugin]
  end

  # name => file of every picture the guide links and of every picture a run took.
  def pictures(plugin)
    linked = File.read(GUIDE).scan(%r{\]\(guide/([\w-]+\.png)\)}).flatten.uniq
    taken = Dir.glob(File.join(plugin, "*.png")).map { |file| File.basename(file) }
    [linked, taken]
  end

  def test_every_snippet_runs_as_the_guide_says
    Dir.mktmpdir("lumivane-guide") do |folder|
      faults, plugin = walk_guide(folder)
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
