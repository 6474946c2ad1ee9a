# A small plug-in: it declares its settings, shows its options dialog and prints what the
# dialog answered and the settings afterwards, one "key=value" a line.
# Usage: ruby my_plugin.rb <folder holding appl>
require "BWS_Lumivane_20_2010"

module MyPlugin
  # The library calls back into the plug-in through rb_eval behind the command prefix.
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)

  def self.options(lv)
    lv.dll_call_init("MyPlugin.", nil, "Lumivane", 3, "17.2.2555")
    lv.dll_call_set_application_folder(ARGV.fetch(0), nil)
    lv.dll_call_preset_global_String("smyp_name", "profile", "untitled", 0)
    lv.dll_call_preset_global_int("imyp_size", "profile", 800, 0)
    lv.dll_call_preset_global_int("imyp_format", "profile", 0, 0)
    lv.dll_call_preset_global_bool("bmyp_open", "profile", false, 0)
    answer = lv.dll_call_load_dialog("myp_options")
    puts "answer=#{answer}"
    puts "name=#{lv.dll_call_get_global_String('smyp_name')}"
    puts "size=#{lv.dll_call_get_global_int('imyp_size')}"
    puts "format=#{lv.dll_call_get_global_int('imyp_format')}"
    puts "open=#{lv.dll_call_get_global_bool('bmyp_open')}"
  end
end

MyPlugin.options(Lumivane.new)
