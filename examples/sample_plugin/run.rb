# The sample plug-in: loads Lumivane as the host would and walks through what the library
# offers. Usage: ruby examples/sample_plugin/run.rb <folder holding the built extension>
ext_dir = ARGV.fetch(0) { abort "usage: run.rb <extension folder>" }
$LOAD_PATH.unshift(File.expand_path(ext_dir))
require "BWS_Lumivane_20_2010"

# The plug-in's side of the contract: rb_eval evaluates what the library sends it.
module SamplePlugin
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
end

lv = Lumivane.new
puts "sample: Lumivane defines #{Lumivane.instance_methods(false).size} methods"

# The plug-in's first call: command prefix, (unused), product, host unit (3: cm), host version.
puts "sample: init answered #{lv.dll_call_init('SamplePlugin.', nil, 'Lumivane', 3, '17.2.2555').inspect}"

# Tracing from Ruby: the location is a line of Ruby's call stack.
lv.dll_call_do_trace("sample plug-in started", caller_locations(0, 1).first.to_s)

# The error road: an error report appears (headless, on standard error) and the call goes on.
puts "sample: do_error answered #{lv.dll_call_do_error('The sample shows an error report', "#{__FILE__}:#{__LINE__}:in `main'").inspect}"

puts "sample: done"
