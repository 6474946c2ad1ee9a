# The sample plug-in: loads Lumivane as the host would and walks through what the library
# offers. Usage: ruby examples/sample_plugin/run.rb <folder holding the built extension>
abort "usage: run.rb <extension folder>" if ARGV.empty?
ext_dir = ARGV.fetch(0)
$LOAD_PATH.unshift(File.expand_path(ext_dir))
# Who answers the sample's modal windows, and where pictures of its dialogs go (next to
# the build), unless the caller chose otherwise (an empty variable chooses nothing, as for
# the library). With LUMIVANE_DISPLAY=screen on a desktop the dialogs appear on the screen
# and the person answers them; the script is not read.
require "fileutils"
{ "LUMIVANE_USER_SCRIPT" => File.join(__dir__, "user.script"),
  "LUMIVANE_SNAPSHOT_DIR" => File.expand_path(File.join(ext_dir, "..", "sample_snapshots")) }.each do |name, chosen|
  ENV[name] = chosen if ENV[name].to_s.empty?
end
FileUtils.mkdir_p(ENV["LUMIVANE_SNAPSHOT_DIR"])
require "BWS_Lumivane_20_2010"

# The plug-in's side of the contract: rb_eval evaluates what the library sends it.
module SamplePlugin
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
end

lv = Lumivane.new
puts "sample: Lumivane defines #{Lumivane.instance_methods(false).size} methods"

# The plug-in's first call: command prefix, (unused), product, host unit (3: cm), host version.
puts "sample: init answered #{lv.dll_call_init('SamplePlugin.', nil, 'Lumivane', 3, '17.2.2555').inspect}"

# The sample's main dialog (appl/sample/dcl/sample_main.dcl below the sample's folder, its
# application folder): the user fills it in and presses OK (1; Cancel would answer 2), and
# the plug-in reads the values back from the variables the dialog is bound to.
lv.dll_call_set_application_folder(__dir__, nil)
# The dialog's "Ask the plug-in" button runs rb_sample_summary: the library calls this
# method with the button's texts, each arriving exactly as written.
SamplePlugin.define_singleton_method(:rb_sample_summary) do |dialog, note|
  puts "sample: called back from #{dialog} (#{note}): image width #{lv.dll_call_get_global_int('isample_image_width')}"
end
# The colour menu's own command calls the plug-in once the menu has set its variables.
SamplePlugin.define_singleton_method(:rb_sample_light_chosen) do
  puts "sample: light colour chosen: #{lv.dll_call_get_global_String('ssample_light_name')}"
end
puts "sample: main dialog answered #{lv.dll_call_load_dialog('sample_main').inspect}"
puts "sample:   light #{lv.dll_call_get_global_int('isample_light_index')}: " \
     "#{lv.dll_call_get_global_String('ssample_light_name')} #{lv.dll_call_get_global_COLORREF('csample_light_color').inspect}"
%w[ssample_project_name ssample_render_folder].each do |name|
  puts "sample:   #{name} = #{lv.dll_call_get_global_String(name).inspect}"
end
%w[isample_image_width isample_quality isample_output_format].each do |name|
  puts "sample:   #{name} = #{lv.dll_call_get_global_int(name)}"
end
puts "sample:   bsample_show_tips = #{lv.dll_call_get_global_bool('bsample_show_tips')}"

# The views dialog: the library creates its lists, tree and thumbnails empty, and the
# plug-in's own code would fill them through their windows (the user agent does so here).
# Its html box shows the variable's HTML once the dialog gets its private message 0x2F41.
lv.dll_call_set_global_String("ssample_page", "<h2>Sample render</h2><p>1280 x 720, 3 lights</p>")
puts "sample: views dialog answered #{lv.dll_call_load_dialog('sample_views').inspect}"
puts "sample:   isample_render_picked = #{lv.dll_call_get_global_int('isample_render_picked')}"
# A longer text in the text viewer: the user searches it and closes it.
puts "sample: text viewer answered #{lv.dll_call_show_text_box("Render statistics\nfaces 12840\nedges 25310\nlights 3", "").inspect}"

# The sample's options, three pages in tabs (appl/sample/dcl/sample_options*.dcl). Its "Ask
# the plug-in" button calls back with the dialog's name: the plug-in names the page shown
# and shows the Size page itself. The last page's Done button finishes the dialog as OK.
SamplePlugin.define_singleton_method(:rb_sample_options_page) do |dialog|
  puts "sample: options page shown: #{lv.dll_call_get_current_tab_name(dialog, 'subdlg')}"
  lv.dll_call_do_tab(dialog, "subdlg", 1)
  puts "sample: the plug-in showed: #{lv.dll_call_get_current_tab_name(dialog, 'subdlg')}"
end
lv.dll_call_set_global_int("isample_samples", 16)
lv.dll_call_set_global_double("rsample_exposure", 50)
lv.dll_call_set_global_double("rsample_width", 120)
lv.dll_call_set_global_int("isample_jpeg_quality", 90)
puts "sample: options dialog answered #{lv.dll_call_load_dialog('sample_options').inspect}"
%w[isample_samples isample_jpeg_quality isample_options_tab].each do |name|
  puts "sample:   #{name} = #{lv.dll_call_get_global_int(name)}"
end
%w[rsample_exposure rsample_width].each do |name|
  puts "sample:   #{name} = #{lv.dll_call_get_global_double(name).round(4)}"
end
puts "sample:   bsample_options_done = #{lv.dll_call_get_global_bool('bsample_options_done')}"
# The dialog's check box ran dc_set_trace_values, so the library now writes its traces to
# the log file in the application-data folder (the parent of the product's own folder).
log_file = File.join(File.dirname(lv.dll_call_get_user_app_data_folder), "Lumivane_LOG_FILE.txt")
puts "sample: log file #{log_file}: #{File.exist?(log_file) ? File.readlines(log_file).size : 0} lines so far"

# The image-filter editor (appl/sample/dcl/sample_filters.dcl): the picture named by
# sfilter_image_path is rebuilt by the library from the file with the tones and the filters
# the user adds. The plug-in starts the tones at 50 (unchanged) and suggests where to save.
require "tmpdir"
filtered = File.join(Dir.mktmpdir("lumivane-sample-filters"), "label_filtered.png")
lv.dll_call_set_global_String("sfilter_image_path", File.join(__dir__, "appl", "sample", "images", "label_on_white.png"))
%w[ifilter_brightness ifilter_contrast ifilter_saturation].each { |name| lv.dll_call_set_global_int(name, 50) }
lv.dll_call_set_global_String("scomm_filter_file_name", filtered)
puts "sample: filter editor answered #{lv.dll_call_load_dialog('sample_filters').inspect}"
puts "sample:   saved #{File.basename(filtered)}: " +
     (File.exist?(filtered) ? "#{lv.dll_call_get_image_data(filtered, 'width')} x #{lv.dll_call_get_image_data(filtered, 'height')}" : "nothing")

# Tracing from Ruby: the location has the form of a line of Ruby's call stack.
lv.dll_call_do_trace("sample plug-in started", "#{__FILE__}:#{__LINE__}:in `main'")

# The error road: an error report appears in the error dialog and the call goes on. The
# sample's user clicks More..., so the large dialog with the error's location follows; no step
# is left for it, so it takes the default answer and the user agent writes it to standard error.
puts "sample: do_error answered #{lv.dll_call_do_error('The sample shows an error report', "#{__FILE__}:#{__LINE__}:in `main'").inspect}"

# Settings that outlive the run: declared with a save type ("profile" keeps a value in
# Profile.ini of the company folder below the application-data folder, "option" keeps it
# with the model through the plug-in), set, read back by a second Ruby, and listed.
lv.dll_call_preset_global_String("ssample_render_folder", "profile", "~/Renderings", 0)
lv.dll_call_preset_global_int("isample_runs", "profile", 0, 0)
lv.dll_call_preset_global_bool("bsample_show_tips", "option", true, 0)
lv.dll_call_set_global_int("isample_runs", lv.dll_call_get_global_int("isample_runs") + 1)
lv.dll_call_set_global_String("ssample_render_folder", File.join(Dir.home, "Renderings"))
reader = <<~'RUBY'
  require "BWS_Lumivane_20_2010"
  lv = Lumivane.new
  lv.dll_call_preset_global_String("ssample_render_folder", "profile", "~/Renderings", 0)
  lv.dll_call_preset_global_int("isample_runs", "profile", 0, 0)
  puts "sample: after a restart of Ruby: runs #{lv.dll_call_get_global_int('isample_runs')}, " \
       "render folder #{lv.dll_call_get_global_String('ssample_render_folder')}"
RUBY
system(RbConfig.ruby, "-I", File.expand_path(ext_dir), "-e", reader) or abort "sample: the second Ruby failed"
puts "sample: settings of the sample:"
lv.dll_call_get_globals(false, false).each do |name, value|
  puts "sample:   #{name} = #{value.inspect} (#{lv.dll_call_get_global_save_type(name)})" if name.include?("sample")
end

# Images from the sample's application folder: the green background of a logo becomes
# transparency (trimmed to the logo), and a label on white is cropped to its ink. The
# outputs go to a scratch folder; the answers and sizes are printed.
require "tmpdir"
images = File.join(__dir__, "appl", "sample", "images")
image_out = Dir.mktmpdir("lumivane-sample-images")
mask = File.join(image_out, "logo_alpha.png")
label = File.join(image_out, "label_trimmed.png")
puts "sample: make_alpha answered #{lv.dll_call_make_alpha(File.join(images, 'logo_on_green.png'), mask, true, '#00ff00').inspect}"
puts "sample: trim_image answered #{lv.dll_call_trim_image(File.join(images, 'label_on_white.png'), label).inspect}"
[mask, label].each do |made|
  puts "sample:   #{made}: #{lv.dll_call_get_image_data(made, 'width')} x #{lv.dll_call_get_image_data(made, 'height')}"
end

# The sample's folder is its application folder (it holds "appl"); a bare file name lies
# there, and a name made on Windows is found whatever the case of its letters
# ("Sample_German.CSV" here).
lv.dll_call_set_application_folder(__dir__, nil)
puts "sample: translation loaded: #{lv.dll_call_load_language_handler('sample_german.csv')}, " \
     "size factor #{lv.dll_call_get_global_int('icomm_translation_size_increase')}"
template = File.join(lv.dll_call_get_user_app_data_folder, "sample_translation_template.csv")
puts "sample: template for translators written: #{lv.dll_call_save_language_handler_strings(template)}"
File.readlines(template, chomp: true).each { |line| puts "sample:   #{line}" }
puts "sample: first CSV field of '\"a;b\";c': #{lv.dll_call_from_csv('"a;b";c', ';')}"
puts "sample: documents #{lv.dll_call_get_my_documents_folder}, user folder #{lv.dll_call_get_user_folder}"

puts "sample: pictures of the dialogs shown are in #{ENV['LUMIVANE_SNAPSHOT_DIR']}"
puts "sample: done"
