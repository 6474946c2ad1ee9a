# One stored variable set through the plug-in's Ruby method on a profile of 1,000, 10,000
# and 100,000 keys, beside plain rewrites of a file of the same text: a new file written,
# synced with fsync and renamed over the old one ("plain"), and the same with its folder
# synced after the rename, as the library does so that the new name survives a power
# failure ("plain+folder"). Each round does one of each, one after the other, so all meet
# the same load; medians of wall and processor time per set, and the set's wall time over
# each plain one's.
# Usage: ruby bench/profile_set_ruby.rb <folder holding the built extension> [rounds] [sizes...]
require "fileutils"
require "tmpdir"

ext_dir = ARGV.fetch(0) { abort "usage: profile_set_ruby.rb <extension folder> [rounds] [sizes...]" }
rounds = Integer(ARGV.fetch(1, "60"))
sizes = ARGV.drop(2).map { |n| Integer(n) }
sizes = [1_000, 10_000, 100_000] if sizes.empty?
scratch = Dir.mktmpdir("lumivane-bench")
ENV["HOME"] = scratch
ENV["XDG_CONFIG_HOME"] = File.join(scratch, ".config")
$LOAD_PATH.unshift(File.expand_path(ext_dir))
require "BWS_Lumivane_20_2010"

def now(clock) = Process.clock_gettime(clock)

# Wall and processor seconds of the block.
def timed
  wall = now(Process::CLOCK_MONOTONIC)
  cpu = now(Process::CLOCK_PROCESS_CPUTIME_ID)
  yield
  [now(Process::CLOCK_MONOTONIC) - wall, now(Process::CLOCK_PROCESS_CPUTIME_ID) - cpu]
end

def median(values) = values.sort[values.size / 2]

def plain_rewrite(path, text, sync_folder)
  File.open("#{path}.new", "wb") do |file|
    file.write(text)
    file.fsync
  end
  File.rename("#{path}.new", path)
  File.open(File.dirname(path), &:fsync) if sync_folder
end

lv = Lumivane.new
company = File.join(ENV.fetch("XDG_CONFIG_HOME"), "Brightwold Systems")
FileUtils.mkdir_p(company)
profile = File.join(company, "Profile.ini")
plain = File.join(scratch, "plain", "Plain.ini")
FileUtils.mkdir_p(File.dirname(plain))
milliseconds = ->(times) { median(times) * 1000 }

puts "one profile variable set (dll_call_set_global_int), medians of #{rounds} rounds, in ms (wall / processor)"
puts format("%7s %7s | %13s | %13s | %13s | %5s %12s", "keys", "file KB", "set", "plain", "plain+folder", "ratio",
            "ratio+folder")
sizes.each do |keys|
  text = "[Globals]\n" + Array.new(keys) { |i| "iprofile_#{i}=#{i}\n" }.join
  File.binwrite(profile, text)
  File.binwrite(plain, text)
  name = "iprofile_#{keys / 2}"
  lv.dll_call_preset_global_int(name, "profile", 0, 0)
  times = { set: [], plain: [], folder: [] }
  GC.start
  rounds.times do |round|
    times[:set] << timed { lv.dll_call_set_global_int(name, round + 1) }
    times[:plain] << timed { plain_rewrite(plain, text, false) }
    times[:folder] << timed { plain_rewrite(plain, text, true) }
  end
  raise "the set did not reach the file" unless File.read(profile).include?("#{name}=#{rounds}\n")

  wall = times.transform_values { |t| milliseconds.(t.map(&:first)) }
  cpu = times.transform_values { |t| milliseconds.(t.map(&:last)) }
  cells = %i[set plain folder].map { |k| format("%6.2f /%5.2f", wall[k], cpu[k]) }
  puts format("%7d %7d | %s | %s | %s | %5.2f %12.2f", keys, text.bytesize / 1024, *cells, wall[:set] / wall[:plain],
              wall[:set] / wall[:folder])
end
FileUtils.rm_rf(scratch)
