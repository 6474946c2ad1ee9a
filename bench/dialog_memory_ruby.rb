# What a dialog costs beside its text: a dialog with one label of a megabyte, and one of
# 140,000 text controls (9 MB of DCL), each loaded through the plug-in's Ruby method in a
# process of its own and answered by the default agent. Reports the DCL's size, what the
# load added to the process's peak memory (VmHWM), that over the DCL's size, and the time.
# Usage: ruby bench/dialog_memory_ruby.rb <folder holding the built extension> [label|controls]
require "fileutils"
require "open3"
require "rbconfig"
require "tmpdir"

ext_dir = File.expand_path(ARGV.fetch(0) { abort "usage: dialog_memory_ruby.rb <extension folder> [label|controls]" })
cases = ARGV.drop(1)
cases = %w[label controls] if cases.empty?
common = File.expand_path("../examples/sample_plugin/appl/comm", __dir__)

def dialog_text(kind)
  body = if kind == "label"
           "  text { label = \"#{"x" * 1_048_576}\"; }\n"
         else
           Array.new(140_000) { |i| "  text { label = \"Label #{i}\"; }\n" }.join
         end
  "ab_big : dialog {\n  label = \"Big\";\n#{body}  comm_ok_cancel;\n}\n"
end

LOAD = <<~RUBY
  require "BWS_Lumivane_20_2010"
  module Plug
    def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
  end
  lv = Lumivane.new
  lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
  lv.dll_call_set_application_folder(ARGV[0], nil)
  peak = -> { File.read("/proc/self/status")[/VmHWM:\\s+(\\d+)/, 1].to_i * 1024 }
  GC.start
  before = peak.()
  started = Process.clock_gettime(Process::CLOCK_MONOTONIC)
  answer = lv.dll_call_load_dialog("ab_big")
  puts [answer, peak.() - before, Process.clock_gettime(Process::CLOCK_MONOTONIC) - started].join(" ")
RUBY

puts format("%-9s %10s %12s %10s %9s", "dialog", "DCL MB", "added MB", "x DCL", "seconds")
cases.each do |kind|
  Dir.mktmpdir("lumivane-bench") do |scratch|
    FileUtils.mkdir_p(File.join(scratch, "appl", "ab", "dcl"))
    FileUtils.cp_r(common, File.join(scratch, "appl"))
    text = dialog_text(kind)
    File.write(File.join(scratch, "appl", "ab", "dcl", "ab_big.dcl"), text)
    env = { "HOME" => scratch, "XDG_CONFIG_HOME" => File.join(scratch, ".config"), "TMPDIR" => scratch,
            "LUMIVANE_USER_SCRIPT" => nil }
    out, err, status = Open3.capture3(env, RbConfig.ruby, "-W0", "-I", ext_dir, "-e", LOAD, scratch)
    abort "#{kind}: #{err[0, 2000]}" unless status.success? && err.include?('dialog "Big')
    _, added, seconds = out.split
    added = Integer(added)
    puts format("%-9s %10.2f %12.2f %10.1f %9.2f", kind, text.bytesize / 1048576.0, added / 1048576.0,
                added.to_f / text.bytesize, Float(seconds))
  end
end
