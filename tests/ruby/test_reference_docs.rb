# The method reference (docs/ruby-methods.md) and the signatures (sig/lumivane.rbs) name
# every method of the class with as many arguments as the method takes.
require_relative "support/helper"

SOURCE_ROOT = File.expand_path("../..", __dir__)

class TestReferenceDocs < Minitest::Test
  def class_methods
    Lumivane.instance_methods(false).to_h { |name| [name.to_s, Lumivane.instance_method(name).arity] }
  end

  # name => [argument names] of the headings "### `dll_call_x(a, b)`".
  def documented_methods
    text = File.read(File.join(SOURCE_ROOT, "docs/ruby-methods.md"))
    text.scan(/^### `(\w+)\(([^)]*)\)`$/).to_h { |name, args| [name, args.split(",").map(&:strip)] }
  end

  # name => [[type, argument name]] of the lines "def name: (Type a, Type b) -> Answer".
  def signed_methods
    text = File.read(File.join(SOURCE_ROOT, "sig/lumivane.rbs"))
    text.scan(/^\s*def (\w+): \(([^)]*)\) -> \S/).to_h do |name, params|
      [name, params.split(",").map { |param| param.strip.split(/\s+(?=\w+\z)/) }]
    end
  end

  def test_every_method_is_in_each_reference_with_its_arity
    { "docs/ruby-methods.md" => documented_methods.transform_values(&:size),
      "sig/lumivane.rbs" => signed_methods.transform_values(&:size) }.each do |file, listed|
      assert_equal class_methods.keys.sort, listed.keys.sort, "#{file} lists other methods than the class has"
      class_methods.each { |name, arity| assert_equal arity, listed[name], "#{file}: arguments of #{name}" }
    end
  end

  def test_signatures_name_and_type_every_argument
    signed_methods.each do |name, params|
      params.each { |param| assert_equal 2, param.size, "#{name}: '#{param.join(' ')}' needs a type and a name" }
      assert_equal documented_methods[name], params.map(&:last), "#{name}: argument names differ from the reference"
    end
  end

  def test_every_entry_gives_its_answer_and_an_example
    text = File.read(File.join(SOURCE_ROOT, "docs/ruby-methods.md"))
    text.split(/^### /).drop(1).each do |entry|
      name = entry[/\A`(\w+)/, 1]
      assert_match(/Answer/, entry, "#{name} does not say what it answers")
      assert_match(/Example: `lv\.#{name}\b/, entry, "#{name} has no example calling it")
    end
  end
end
