# A plug-in that opens the same modal dialog twice, one run after the other, and says how
# each run ended; where the dialog stands is the desktop's to tell.
# Usage: ruby placing_plugin.rb <extension folder> <application folder>
$LOAD_PATH.unshift(ARGV.fetch(0))
require "BWS_Lumivane_20_2010"

module Plug
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
end

lv = Lumivane.new
lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
lv.dll_call_set_application_folder(ARGV.fetch(1), nil)
$stdout.sync = true
2.times { |run| puts "answer #{run + 1} #{lv.dll_call_load_dialog('ab_modal')}" }
