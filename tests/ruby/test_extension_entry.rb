require_relative "support/helper"

class ExtensionEntryTest < Minitest::Test
  SHIPPED_NAMES = %w[
    BWS_Lumivane_20_2010 BWS_Lumivane_20_2010_debug BWS_Lumivane_20_2010_x64 BWS_Lumivane_20_2010_x64_debug
    BWS_Lumivane_22_2015 BWS_Lumivane_22_2015_debug BWS_Lumivane_22_2015_x64 BWS_Lumivane_22_2015_x64_debug
  ].freeze

  # The public interface: every method with its arity, in table order.
  METHODS = File.read(File.join(__dir__, "support", "method_table.txt")).split("\n").map do |line|
    name, arity = line.split
    [name.to_sym, Integer(arity)]
  end.freeze

  def test_each_shipped_name_loads_the_same_class_and_methods
    SHIPPED_NAMES.each do |name|
      out, err, status = run_fresh_ruby(<<~RUBY)
        require "#{name}"
        m = Lumivane.instance_methods(false)
        puts Lumivane.superclass
        puts m.map { |x| "\#{x} \#{Lumivane.instance_method(x).arity}" }
      RUBY
      assert status.success?, "#{name}: #{err}"
      lines = out.split("\n")
      assert_equal "Object", lines.shift, name
      assert_equal METHODS.map { |n, a| "#{n} #{a}" }, lines, name
    end
  end

  def test_table_has_one_hundred_methods
    assert_equal 100, METHODS.size
    assert_equal METHODS.size, METHODS.map(&:first).uniq.size
  end

  def test_wrong_argument_count_is_rubys_error_before_any_handler
    error = assert_raises(ArgumentError) { Lumivane.new.dll_call_init(1, 2, 3, 4) }
    assert_match(/given 4, expected 5/, error.message)
  end

  def test_library_queries
    lv = Lumivane.new
    assert_equal true, lv.dll_call_dump_calls
    assert_equal false, lv.dll_call_is_debug
    assert_nil lv.dll_call_start_memory_check
    assert_nil lv.dll_call_end_memory_check
  end
end
