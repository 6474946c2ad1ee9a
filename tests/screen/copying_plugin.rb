# A plug-in that shows a text in the text viewer and says when the person closed it.
# Usage: ruby copying_plugin.rb <extension folder> <text>
$LOAD_PATH.unshift(ARGV.fetch(0))
require "BWS_Lumivane_20_2010"

module Plug
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
end

lv = Lumivane.new
lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
lv.dll_call_show_text_box(ARGV.fetch(1), "Statistics")
puts "closed"
