# Checks the RBS signatures against the examples that use the class: sig/ must be valid
# RBS, and TypeProf, running every example that makes a Lumivane over sig/, must report
# nothing. rbs and typeprof are the gems that Debian's Ruby 3.1 ships with it (libruby3.1).
# Usage: ruby check_signatures.rb <sig folder> <examples folder>
require "open3"
require "rbconfig"

sig_dir, examples_dir = ARGV
abort "usage: check_signatures.rb <sig folder> <examples folder>" unless sig_dir && examples_dir

def tool(name) = [RbConfig.ruby, Gem.bin_path(name, name)]

examples = Dir.glob(File.join(examples_dir, "**", "*.rb")).sort.select { |file| File.read(file).include?("Lumivane.new") }
abort "no example in #{examples_dir} makes a Lumivane" if examples.empty?
signatures = Dir.glob(File.join(sig_dir, "**", "*.rbs")).sort

_, errors, status = Open3.capture3(*tool("rbs"), "-I", sig_dir, "validate")
unless status.success?
  puts "rbs validate failed:", errors.lines.first
  exit 1
end

output, status = Open3.capture2e(*tool("typeprof"), "-q", "--show-errors", *signatures, *examples)
# The extension is a .so file, which TypeProf cannot read: the signatures stand for it.
problems = output.lines.map(&:chomp).grep(/: \[(error|warning)\] /).grep_v(/\[warning\] cannot load a \.so file: \z/)
analysis_failed = !status.success? || output.include?("# Analysis Error")
puts "TypeProf over #{signatures.join(', ')}: #{examples.join(', ')}"
if analysis_failed || !problems.empty?
  puts analysis_failed ? output : problems
  exit 1
end
puts "no problems"
