# Showing and closing a dialog of 1,000, 10,000 and 40,000 controls through the plug-in's
# Ruby method, each in a process of its own: rows of a label, an edit box, a check box and
# a list entry picker, each bound to a global variable, answered by the default agent.
# Reports the call's wall and processor time and what it added to the peak memory, in all
# and per control: time that grows with the count keeps the time per control level. On a
# loaded machine the wall time waits for processors; the processor time is the figure to
# read.
# Usage: ruby bench/dialog_show_ruby.rb <folder holding the built extension> [controls...]
require_relative "dialog_load_process"

ext_dir = File.expand_path(ARGV.fetch(0) { abort "usage: dialog_show_ruby.rb <extension folder> [controls...]" })
counts = ARGV.drop(1).map { |n| Integer(n) }
counts = [1_000, 10_000, 40_000] if counts.empty?

def dialog_text(controls)
  rows = Array.new(controls / 4) do |row|
    "  row {\n    text { label = \"Field #{row}\"; }\n" \
      "    edit_box { global = \"sshow_#{row}\"; characters = 6; }\n" \
      "    check_box { label = \"On\"; global = \"bshow_#{row}\"; }\n" \
      "    combo_box { global = \"ishow_#{row}\"; value_table \"A\" = 1; value_table \"B\" = 2; }\n  }\n"
  end
  "ab_many : dialog {\n  label = \"Many\";\n#{rows.join}}\n"
end

puts format("%9s %9s %11s %14s %10s %12s", "controls", "seconds", "processor", "processor us/c",
            "added MB", "KB/control")
counts.each do |controls|
  added, seconds, processor = DialogLoadProcess.measure(ext_dir, "ab_many", dialog_text(controls), "Many")
  puts format("%9d %9.3f %11.3f %14.1f %10.1f %12.2f", controls, seconds, processor, processor * 1e6 / controls,
              added / 1048576.0, added / 1024.0 / controls)
end
