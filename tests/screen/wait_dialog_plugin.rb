# A plug-in that shows the wait dialog and works without letting the host's loop run: two
# long calls into the library (a program that it waits for), with the dialog's text and bar
# changed between them, then an idle pause in Ruby before it closes the dialog. It says
# when each part starts; each lasts until the test has made the file "go" followed by the
# part's number in the work folder.
# Usage: ruby wait_dialog_plugin.rb <extension folder> <work folder>
$LOAD_PATH.unshift(ARGV.fetch(0))
require "BWS_Lumivane_20_2010"

module Plug
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
end

$stdout.sync = true
work = ARGV.fetch(1)
# A long call: a program that waits for the test's file.
long_call = ->(lv, part) { lv.dll_call_execute_command(work, %(sh -c "until [ -e go#{part} ]; do sleep 0.1; done"), 0, 0) }
lv = Lumivane.new
lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
lv.dll_call_sleep_dialog("Working", "Reading the model", 40)
puts "long 1"
long_call.call(lv, 1)
lv.dll_call_sleep_dialog("Working", "Writing the faces", 80)
puts "long 2"
long_call.call(lv, 2)
puts "idle"
sleep 0.1 until File.exist?(File.join(work, "go3"))
lv.dll_call_sleep_dialog("Working", "", 0)
puts "done"
