# A plug-in that waits for the person in a modal dialog and says how the wait ended: what
# the dialog's run answered, or, when an exception ended it, which one, and whether the
# dialog is still open on the way out.
# Usage: ruby waiting_plugin.rb <extension folder> <application folder> [modeless seconds]
$LOAD_PATH.unshift(ARGV.fetch(0))
require "BWS_Lumivane_20_2010"

module Plug
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
  def self.rb_note(*) = nil
  def self.rb_close_me = nil
end

lv = Lumivane.new
lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
lv.dll_call_set_application_folder(ARGV.fetch(1), nil)
lv.dll_call_set_global_String("sab_name", "before")
# An idle modeless dialog first, while the plug-in sleeps, when asked for.
if (seconds = ARGV[2]&.to_f)
  puts "modeless #{lv.dll_call_load_dialog('ab_modeless')}"
  $stdout.flush
  sleep seconds
  lv.dll_call_unload_dialog("ab_modeless")
end
puts "waiting"
$stdout.flush
begin
  puts "answer #{lv.dll_call_load_dialog('ab_modal')}"
rescue Exception => e
  puts "ended by #{e.class}"
  raise
ensure
  puts "up #{lv.dll_call_is_dialog_up('ab_modal')} name #{lv.dll_call_get_global_String('sab_name')}"
  $stdout.flush
end
