# Shared set-up of the Ruby tests: a scratch home so nothing touches the real one, the
# built extension on the load path, and a small plug-in that records what reaches it.
require "tmpdir"
require "fileutils"
require "open3"
require "rbconfig"

SCRATCH_HOME = Dir.mktmpdir("lumivane-home")
ENV["HOME"] = SCRATCH_HOME
ENV["XDG_CONFIG_HOME"] = File.join(SCRATCH_HOME, ".config")
ENV["XDG_DOCUMENTS_DIR"] = File.join(SCRATCH_HOME, "Documents")
ENV["XDG_CACHE_HOME"] = File.join(SCRATCH_HOME, ".cache")
ENV["TMPDIR"] = SCRATCH_HOME

EXT_DIR = ENV.fetch("LUMIVANE_EXT_DIR")
PROBE_DIR = ENV.fetch("LUMIVANE_PROBE_DIR")
FIXTURES = ENV.fetch("LUMIVANE_FIXTURES")
$LOAD_PATH.unshift(EXT_DIR, PROBE_DIR)

# The library marks itself as exiting in an end proc; loading it before minitest's own
# at_exit hook keeps that mark until the tests have run, as in a host that runs on.
require "BWS_Lumivane_20_2010"
require "minitest/autorun"
Minitest.after_run { FileUtils.rm_rf(SCRATCH_HOME) }

# The plug-in side: rb_eval evaluates its one String argument; recorders keep what came.
module TestPlugin
  @received = []
  class << self
    attr_reader :received

    def rb_eval(text)
      @received << text
      TOPLEVEL_BINDING.eval(text)
    end

    def record(*args)
      @received << args
      args
    end
  end
end

# Runs Ruby code in a fresh interpreter with the same environment; answers [stdout, stderr, status].
def run_fresh_ruby(code)
  Open3.capture3(RbConfig.ruby, "-W0", "-I", EXT_DIR, "-e", code)
end

# A plug-in's code after the start every scripted plug-in shares: the library, a module
# `Plug` whose rb_eval evaluates, and `lv` initialised for `product`, with the application
# folder given as the program's argument unless told otherwise.
def plugin_source(body, product: "Lumivane", application_folder: true)
  start = <<~RUBY
    require "json"
    require "BWS_Lumivane_20_2010"
    module Plug
      def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
    end
    lv = Lumivane.new
    lv.dll_call_init("Plug.", nil, #{product.inspect}, 3, "17")
  RUBY
  start += "lv.dll_call_set_application_folder(ARGV[0], nil)\n" if application_folder
  start + body
end

# Runs a plug-in's code in a fresh interpreter with a user script; its one argument is a
# copy of the fixture application folder `fixture` ("commands", "dialogs" ...). Answers
# [stdout, stderr, status].
def run_scripted_plugin(code, fixture, script_text, env = {})
  appl = File.join(SCRATCH_HOME, "app")
  FileUtils.mkdir_p(appl)
  FileUtils.cp_r(File.join(FIXTURES, fixture, "appl"), appl)
  script = File.join(SCRATCH_HOME, "user.script")
  File.write(script, script_text)
  Open3.capture3({ "LUMIVANE_USER_SCRIPT" => script }.merge(env), RbConfig.ruby, "-W0", "-I", EXT_DIR, "-e", code,
                 appl)
end
