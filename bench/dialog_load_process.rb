# Loads one dialog through the plug-in's Ruby method in a Ruby process of its own, in a
# scratch application folder and home, answered by the default agent (as Escape would).
# Shared by the dialog benchmarks.
require "fileutils"
require "open3"
require "rbconfig"
require "tmpdir"

module DialogLoadProcess
  COMMON = File.expand_path("../examples/sample_plugin/appl/comm", __dir__)

  PROGRAM = <<~RUBY
    require "BWS_Lumivane_20_2010"
    module Plug
      def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
    end
    lv = Lumivane.new
    lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
    lv.dll_call_set_application_folder(ARGV[0], nil)
    peak = -> { File.read("/proc/self/status")[/VmHWM:\\s+(\\d+)/, 1].to_i * 1024 }
    clock = ->(kind) { Process.clock_gettime(kind) }
    GC.start
    before = [peak.(), clock.(Process::CLOCK_MONOTONIC), clock.(Process::CLOCK_PROCESS_CPUTIME_ID)]
    answer = lv.dll_call_load_dialog(ARGV[1])
    puts [answer, peak.() - before[0], clock.(Process::CLOCK_MONOTONIC) - before[1],
          clock.(Process::CLOCK_PROCESS_CPUTIME_ID) - before[2]].join(" ")
  RUBY

  # The dialog `name` ("ab_..."), described by `dcl`, loaded from the extension in
  # `ext_dir`: what the load added to the process's peak memory (VmHWM, bytes), its
  # seconds and its processor seconds (user + system). Stops the run when the process
  # failed or the agent did not see `title`.
  def self.measure(ext_dir, name, dcl, title)
    Dir.mktmpdir("lumivane-bench") do |scratch|
      FileUtils.mkdir_p(File.join(scratch, "appl", "ab", "dcl"))
      FileUtils.cp_r(COMMON, File.join(scratch, "appl"))
      File.write(File.join(scratch, "appl", "ab", "dcl", "#{name}.dcl"), dcl)
      env = { "HOME" => scratch, "XDG_CONFIG_HOME" => File.join(scratch, ".config"), "TMPDIR" => scratch,
              "LUMIVANE_USER_SCRIPT" => nil }
      out, err, status = Open3.capture3(env, RbConfig.ruby, "-W0", "-I", ext_dir, "-e", PROGRAM, scratch, name)
      abort "#{name}: #{err[0, 2000]}" unless status.success? && err.include?("dialog \"#{title}")
      _, added, seconds, processor = out.split
      [Integer(added), Float(seconds), Float(processor)]
    end
  end
end
