# Shows that the signature check fails where a signature is wrong: each case changes one
# line of a copy of sig/ and names what the check must report about the examples.
# Usage: ruby check_cases.rb <sig folder> <examples folder>
require "open3"
require "rbconfig"
require "tmpdir"

sig_dir, examples_dir = ARGV
abort "usage: check_cases.rb <sig folder> <examples folder>" unless sig_dir && examples_dir
checker = File.join(__dir__, "check_signatures.rb")

# what is changed | the line before | the line after | what the report must hold
CASES = [
  ["a double taken as Float only (the sample passes Integers)",
   "def dll_call_set_global_double: (text name, real value)", "def dll_call_set_global_double: (text name, Float value)",
   [%r{sample_plugin/run\.rb:\d+: \[error\] failed to resolve overload: Lumivane#dll_call_set_global_double}]],
  ["a dialog name taken as a Symbol (every example loads a dialog)",
   "def dll_call_load_dialog: (text name)", "def dll_call_load_dialog: (Symbol name)",
   [%r{sample_plugin/run\.rb:\d+: \[error\] failed to resolve overload: Lumivane#dll_call_load_dialog},
    %r{plugin_test/my_plugin\.rb:\d+: \[error\] failed to resolve overload: Lumivane#dll_call_load_dialog}]],
  ["a type that does not exist", "type int = Numeric | String | bool | nil", "type int = Numerik | String",
   [/rbs validate failed/, /Could not find ::Numerik/]],
].freeze

failures = CASES.filter_map do |what, before, after, expected|
  Dir.mktmpdir("lumivane-sig") do |changed|
    Dir.glob(File.join(sig_dir, "*.rbs")).each do |file|
      text = File.read(file)
      File.write(File.join(changed, File.basename(file)), text.include?(before) ? text.sub(before, after) : text)
    end
    next "#{what}: no signature holds '#{before}'" unless Dir.glob(File.join(changed, "*.rbs")).any? { |f| File.read(f).include?(after) }
    report, status = Open3.capture2e(RbConfig.ruby, checker, changed, examples_dir)
    missing = expected.reject { |pattern| report.match?(pattern) }
    if status.success? then "#{what}: the check passed:\n#{report}"
    elsif !missing.empty? then "#{what}: the report lacks #{missing.map(&:source).join(', ')}:\n#{report}"
    else puts "#{what}: reported as it should be"
    end
  end
end
puts failures
puts "#{CASES.size - failures.size} passed, #{failures.size} failed"
exit(failures.empty? ? 0 : 1)
