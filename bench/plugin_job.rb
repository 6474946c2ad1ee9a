# One image job as a plug-in runs it, a Ruby call or the filter editor driven through its
# dialog by the user agent, for bench/compare_images.sh to time one process at a time.
#   ruby bench/plugin_job.rb <extension folder> <job> <files...>
# Jobs (files): idle (none: only loads the extension, the baseline), trim_image (input,
# output), get_image_size (input; prints the box), make_alpha_trim (input, output),
# merge_alpha_image (colour, alpha, output), make_tileable (input, output),
# gaussian_5x5 and brightness_contrast (input, output: the editor saves there).
ext_dir, job, *files = ARGV
$LOAD_PATH.unshift(File.expand_path(ext_dir))
# The editor's user is a script of filter_editor/, read as the extension loads.
EDITOR = File.join(__dir__, "filter_editor")
ENV["LUMIVANE_USER_SCRIPT"] = File.join(EDITOR, "#{job}.script") if %w[gaussian_5x5 brightness_contrast].include?(job)
require "BWS_Lumivane_20_2010"

module BenchPlugin
  def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
end

# The editor as its user meets it: the plug-in names the picture, starts the tones at 50
# (unchanged) and suggests the file to save; the script in filter_editor/ plays the user.
def run_filter_editor(lv, input, output)
  lv.dll_call_init("BenchPlugin.", nil, "Lumivane", 3, "17.2.2555")
  lv.dll_call_set_application_folder(EDITOR, nil)
  lv.dll_call_set_global_String("sfilter_image_path", File.expand_path(input))
  %w[ifilter_brightness ifilter_contrast ifilter_saturation].each { |name| lv.dll_call_set_global_int(name, 50) }
  lv.dll_call_set_global_String("scomm_filter_file_name", File.expand_path(output))
  lv.dll_call_load_dialog("bench_filters") == 1 && File.exist?(output)
end

Extent = Struct.new(:width, :height, :xmin, :ymin, :xmax, :ymax)

lv = Lumivane.new
done =
  case job
  when "idle" then true
  when "trim_image" then lv.dll_call_trim_image(*files)
  when "make_alpha_trim" then lv.dll_call_make_alpha(files[0], files[1], true, 0xFFFFFF)
  when "merge_alpha_image" then lv.dll_call_merge_alpha_image(*files)
  when "make_tileable" then lv.dll_call_make_tileable(files[0], files[1], "l")
  when "get_image_size"
    extent = Extent.new
    lv.dll_call_get_image_size(files[0], extent) &&
      puts("box #{extent.xmin} #{extent.ymin} #{extent.xmax} #{extent.ymax}").nil?
  when "gaussian_5x5", "brightness_contrast" then run_filter_editor(lv, *files)
  else abort "plugin_job: unknown job #{job}"
  end
exit(done ? 0 : 1)
