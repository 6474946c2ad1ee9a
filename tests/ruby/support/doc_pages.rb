# Runs a page of the docs as its reader does: writes every file the page shows (a code block
# whose first line names its path), runs every "sh" block in the plug-in's folder in the order
# of the page, and compares what each printed with the "text" block under it: there a line
# "..." stands for any lines, "..." at the end of a line for the rest of that line (a path,
# a machine's name), and ".../" in a line for the folders a path begins with. A block that
# follows the mark "not run" is left out.
require "fileutils"
require "open3"

module DocPages
  ROOT = File.expand_path("../../..", __dir__)
  FILE_LINE = %r{\A(?://|#) ([\w./-]+\.(?:dcl|mnu|rb|script))\n}
  NOT_RUN = "<!-- not run -->"

  Block = Struct.new(:kind, :line, :text, :not_run)

  module_function

  # The fenced blocks of a page in order, each with its language, line and text.
  def blocks(text)
    found = []
    text.to_enum(:scan, /^```(\w*)\n(.*?)^```\n/m).each do
      match = Regexp.last_match
      before = text[0...match.begin(0)]
      found << Block.new(match[1], before.count("\n") + 1, match[2], before.rstrip.end_with?(NOT_RUN))
    end
    found
  end

  def output_matches?(expected, actual)
    pattern = expected.lines.map do |line|
      next "(?:.*\\n)*?" if line == "...\n"

      open_end = line.end_with?("...\n")
      pieces = (open_end ? line.delete_suffix("...\n") : line).split(".../", -1)
      pieces.map { |piece| Regexp.escape(piece) }.join(".*/") + (open_end ? ".*\\n" : "")
    end
    actual.match?(/\A#{pattern.join}\z/)
  end

  # As the guide's start sets it up: the settings and documents inside the plug-in's folder.
  def run_environment(folder, plugin)
    { "HOME" => File.join(folder, "home"), "XDG_CONFIG_HOME" => File.join(plugin, "config"),
      "XDG_DOCUMENTS_DIR" => File.join(plugin, "documents"), "TMPDIR" => folder,
      "RUBYLIB" => ENV.fetch("LUMIVANE_EXT_DIR"), "LUMIVANE" => ROOT,
      "LUMIVANE_SNAPSHOT_DIR" => nil, "LUMIVANE_USER_SCRIPT" => nil, "LUMIVANE_DEBUG_OUTPUT" => nil }
  end

  def write_file(plugin, path, text)
    File.write(File.join(plugin, path).tap { |file| FileUtils.mkdir_p(File.dirname(file)) }, text)
  end

  # Writes the files a page shows, without running its commands.
  def write_files(page, plugin)
    blocks(File.read(page)).each do |block|
      path = block.text[FILE_LINE, 1]
      write_file(plugin, path, block.text) if path && !block.not_run
    end
  end

  # Writes the page's files and runs its commands in order in `plugin` (below `folder`);
  # answers the mismatches found, each with the page's name and line.
  def walk(page, folder, plugin)
    FileUtils.mkdir_p([plugin, File.join(folder, "home")])
    name = File.basename(page)
    faults = []
    found = blocks(File.read(page))
    found.each_with_index do |block, index|
      next if block.not_run
      if (path = block.text[FILE_LINE, 1])
        write_file(plugin, path, block.text)
      elsif block.kind == "sh"
        out, err, status = Open3.capture3(run_environment(folder, plugin), "bash", "-e", "-c", block.text, chdir: plugin)
        faults << "#{name} line #{block.line}: #{block.text.strip} failed:\n#{err}" unless status.success?
        faults << "#{name} line #{block.line}: standard error:\n#{err}" unless err.empty?
        expected = found[index + 1]
        next unless expected&.kind == "text"

        faults << "#{name} line #{expected.line}: #{block.text.strip} printed\n#{out}" unless output_matches?(expected.text, out)
      end
    end
    faults
  end
end
