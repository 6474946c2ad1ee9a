# A plug-in that shows the wait dialog and works without letting the host's loop run: two
# long calls into the library (a program that it waits for), with the dialog's text and bar
# changed between them, then an idle pause in Ruby before it closes the dialog. It says
# when each part starts.
# Usage: ruby wait_dialog_plugin.rb <extension folder> <work folder>
$LOAD_PATH.unshift(ARGV.fetch(0))
require "BWS_Lumivane_20_2010"

module Plug
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
end

$stdout.sync = true
work = ARGV.fetch(1)
lv = Lumivane.new
lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
lv.dll_call_sleep_dialog("Working", "Reading the model", 40)
puts "long 1"
lv.dll_call_execute_command(work, "sleep 4", 0, 0)
lv.dll_call_sleep_dialog("Working", "Writing the faces", 80)
puts "long 2"
lv.dll_call_execute_command(work, "sleep 4", 0, 0)
puts "idle"
sleep 5
lv.dll_call_sleep_dialog("Working", "", 0)
puts "done"
