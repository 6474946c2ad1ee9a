# What a dialog costs beside its text: a dialog with one label of a megabyte, and one of
# 140,000 text controls (9 MB of DCL), each loaded through the plug-in's Ruby method in a
# process of its own and answered by the default agent. Reports the DCL's size, what the
# load added to the process's peak memory (VmHWM), that over the DCL's size, and the time.
# Usage: ruby bench/dialog_memory_ruby.rb <folder holding the built extension> [label|controls]
require_relative "dialog_load_process"

ext_dir = File.expand_path(ARGV.fetch(0) { abort "usage: dialog_memory_ruby.rb <extension folder> [label|controls]" })
cases = ARGV.drop(1)
cases = %w[label controls] if cases.empty?

def dialog_text(kind)
  body = if kind == "label"
           "  text { label = \"#{"x" * 1_048_576}\"; }\n"
         else
           Array.new(140_000) { |i| "  text { label = \"Label #{i}\"; }\n" }.join
         end
  "ab_big : dialog {\n  label = \"Big\";\n#{body}  comm_ok_cancel;\n}\n"
end

puts format("%-9s %10s %12s %10s %9s", "dialog", "DCL MB", "added MB", "x DCL", "seconds")
cases.each do |kind|
  text = dialog_text(kind)
  added, seconds, = DialogLoadProcess.measure(ext_dir, "ab_big", text, "Big")
  puts format("%-9s %10.2f %12.2f %10.1f %9.2f", kind, text.bytesize / 1048576.0, added / 1048576.0,
              added.to_f / text.bytesize, seconds)
end
