# Ruby get_global/set_global of int and string variables, side by side with the same
# number of Ruby Hash reads and writes in the same run; then profile variables declared and
# set in a fresh profile, each call's value on disk when it returns.
# Usage: ruby bench/globals_ruby.rb <folder holding the built extension> [rounds] [profile keys]
require "benchmark"
require "fileutils"
require "tmpdir"

ext_dir = ARGV.fetch(0) { abort "usage: globals_ruby.rb <extension folder> [rounds]" }
rounds = Integer(ARGV.fetch(1, "200000"))
profile_keys = Integer(ARGV.fetch(2, "10000"))
scratch = Dir.mktmpdir("lumivane-bench")
ENV["HOME"] = scratch
ENV["XDG_CONFIG_HOME"] = File.join(scratch, ".config")
$LOAD_PATH.unshift(File.expand_path(ext_dir))
require "BWS_Lumivane_20_2010"

lv = Lumivane.new
int_names = Array.new(100) { |i| "ibench_#{i}" }
string_names = Array.new(100) { |i| "sbench_#{i}" }
int_names.each { |n| lv.dll_call_preset_global_int(n, "global", 0, 0) }
string_names.each { |n| lv.dll_call_preset_global_String(n, "global", "", 0) }
hash = {}
text = "C:/Users/someone/Documents/Renderings"

puts "#{rounds} writes and #{rounds} reads each"
Benchmark.bm(22) do |bm|
  bm.report("library int") do
    rounds.times { |i| n = int_names[i % 100]; lv.dll_call_set_global_int(n, i); lv.dll_call_get_global_int(n) }
  end
  bm.report("Hash int") { rounds.times { |i| n = int_names[i % 100]; hash[n] = i; hash[n] } }
  bm.report("library string") do
    rounds.times { |i| n = string_names[i % 100]; lv.dll_call_set_global_String(n, text); lv.dll_call_get_global_String(n) }
  end
  bm.report("Hash string") { rounds.times { |i| n = string_names[i % 100]; hash[n] = text; hash[n] } }
end

puts "#{profile_keys} profile variables declared and set, one call each"
Benchmark.bm(22) do |bm|
  bm.report("declare and set") do
    profile_keys.times do |i|
      name = "iprofile_#{i}"
      lv.dll_call_preset_global_int(name, "profile", 0, 0)
      lv.dll_call_set_global_int(name, i + 1)
    end
  end
end
FileUtils.rm_rf(scratch)
