require_relative "support/helper"

class ExtensionEntryTest < Minitest::Test
  SHIPPED_NAMES = %w[
    BWS_Lumivane_20_2010 BWS_Lumivane_20_2010_debug BWS_Lumivane_20_2010_x64 BWS_Lumivane_20_2010_x64_debug
    BWS_Lumivane_22_2015 BWS_Lumivane_22_2015_debug BWS_Lumivane_22_2015_x64 BWS_Lumivane_22_2015_x64_debug
  ].freeze

  # The class's superclass, then every method with its arity, as a fresh Ruby that loads the
  # extension under `name` sees them: in the order of the extension's method table (names
  # the process knew before the load would move in Ruby's list).
  def self.interface_of(name)
    out, err, status = run_fresh_ruby(<<~RUBY)
      require "#{name}"
      puts Lumivane.superclass
      puts Lumivane.instance_methods(false).map { |m| "\#{m} \#{Lumivane.instance_method(m).arity}" }
    RUBY
    raise "#{name}: #{err}" unless status.success?

    out.split("\n")
  end

  INTERFACE = interface_of(SHIPPED_NAMES.first).freeze
  METHODS = INTERFACE.drop(1).freeze

  def test_each_shipped_name_loads_the_same_class_and_methods
    assert_equal "Object", INTERFACE.first
    SHIPPED_NAMES.drop(1).each do |name|
      assert_equal INTERFACE, self.class.interface_of(name), name
    end
  end

  def test_table_has_one_hundred_methods
    assert_equal 100, METHODS.size
    assert METHODS.all? { |method| method.start_with?("dll_call_") }, METHODS.inspect
  end

  def test_wrong_argument_count_is_rubys_error_before_any_handler
    error = assert_raises(ArgumentError) { Lumivane.new.dll_call_init(1, 2, 3, 4) }
    assert_match(/given 4, expected 5/, error.message)
    lv = Lumivane.new
    Lumivane.instance_methods(false).each do |name|
      arity = Lumivane.instance_method(name).arity
      assert_operator arity, :>=, 0, name
      [arity - 1, arity + 1].reject(&:negative?).each do |given|
        error = assert_raises(ArgumentError, "#{name} with #{given}") { lv.public_send(name, *Array.new(given)) }
        assert_equal "wrong number of arguments (given #{given}, expected #{arity})", error.message, name
      end
    end
  end

  def test_library_queries
    lv = Lumivane.new
    assert_equal true, lv.dll_call_dump_calls
    assert_equal false, lv.dll_call_is_debug
    assert_nil lv.dll_call_start_memory_check
    assert_nil lv.dll_call_end_memory_check
  end
end
