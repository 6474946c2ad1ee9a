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

  def test_every_shipped_name_but_one_is_a_link_to_the_one_library
    library = File.join(EXT_DIR, "#{SHIPPED_NAMES.first}.so")
    refute File.symlink?(library)
    SHIPPED_NAMES.drop(1).each do |name|
      path = File.join(EXT_DIR, "#{name}.so")
      assert File.symlink?(path), name
      assert_equal File.realpath(library), File.realpath(path), name
    end
  end

  # The debug information lies in a file of its own beside the library, which names it, so
  # the shipped library stays small and debuggers still find it.
  def test_debug_information_lies_beside_the_library
    library = File.join(EXT_DIR, "#{SHIPPED_NAMES.first}.so")
    sections = ->(file) { Open3.capture2("readelf", "--section-headers", "--wide", file).first }
    refute_match(/\.debug_info\b/, sections.call(library))
    assert_match(/\.gnu_debuglink\b/, sections.call(library))
    assert_match(/\.debug_info\b/, sections.call("#{library}.debug"))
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
