# A plug-in that opens a modeless dialog and goes on with its own work (here: asking every
# 50 ms whether the dialog is still up) while the person uses the dialog on the desktop.
# Usage: ruby modeless_plugin.rb <extension folder> <application folder>
$LOAD_PATH.unshift(ARGV.fetch(0))
require "BWS_Lumivane_20_2010"

module Plug
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
  def self.rb_close_me = nil
end

lv = Lumivane.new
lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
lv.dll_call_set_application_folder(ARGV.fetch(1), nil)
puts "loaded #{lv.dll_call_load_dialog('ab_modeless')}"
$stdout.flush
deadline = Time.now + 30
sleep 0.05 while lv.dll_call_is_dialog_up("ab_modeless") && Time.now < deadline
puts "closed #{!lv.dll_call_is_dialog_up('ab_modeless')}"
puts "other #{lv.dll_call_get_global_String('sab_other')}"
