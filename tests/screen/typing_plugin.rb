# A plug-in that opens a modal dialog for the person to type into and says what came back:
# the dialog's answer, the edit box's text (as its bytes in hex too) and the value box's
# value.
# Usage: ruby typing_plugin.rb <extension folder> <application folder>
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
puts "answer #{lv.dll_call_load_dialog('ab_typing')}"
text = lv.dll_call_get_global_String("sab_typed")
puts "text #{text}"
puts "bytes #{text.unpack1('H*')}"
puts "copies #{lv.dll_call_get_global_int('iab_copies')}"
