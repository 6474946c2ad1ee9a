# A plug-in that opens a modeless dialog for the person's keyboard and, once the person
# closed it, says what the dialog's variables hold.
# Usage: ruby keys_plugin.rb <extension folder> <application folder>
$LOAD_PATH.unshift(ARGV.fetch(0))
require "BWS_Lumivane_20_2010"

module Plug
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
end

lv = Lumivane.new
lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
lv.dll_call_set_application_folder(ARGV.fetch(1), nil)
lv.dll_call_set_global_int("iab_copies", 2)
$stdout.sync = true
puts "loaded #{lv.dll_call_load_dialog('ab_keys')}"
sleep 0.05 while lv.dll_call_is_dialog_up("ab_keys")
puts "notes #{lv.dll_call_get_global_String('sab_notes').unpack1('H*')}"
puts "keep #{lv.dll_call_get_global_bool('bab_keep')}"
puts "copies #{lv.dll_call_get_global_int('iab_copies')}"
puts "page #{lv.dll_call_get_global_int('iab_page')} #{lv.dll_call_get_global_String('stab_current_tab')}"
puts "page name #{lv.dll_call_get_global_String('sab_page_name')}"
puts "ok #{lv.dll_call_get_global_int('iab_ok')}"
