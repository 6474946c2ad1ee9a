# The dialog language page names every keyword of the loader's table and every built-in
# command, and its generated tables match the tables they are made from.
require "minitest/autorun"
require_relative "../../docs/dialog_keywords"

class TestDialogLanguageDoc < Minitest::Test
  ROOT = File.expand_path("../..", __dir__)

  def page = File.read(DialogKeywords.page_path(ROOT))

  def test_generated_tables_are_up_to_date
    part = DialogKeywords.generated_part(page)
    refute_nil part, "the page lost the marks of its generated tables"
    assert_equal DialogKeywords.tables(ROOT), part, "run: ruby docs/dialog_keywords.rb"
  end

  # Read from the table source itself, not through the generator, so a row the generator
  # does not understand is still missed.
  def test_every_keyword_and_command_is_named
    keywords = DialogKeywords.source(ROOT, "dcl_keywords.cpp").scan(/^\s*(?:\w+\(|dcl_keyword\{)"(\w+)"/).flatten
    commands = DialogKeywords.source(ROOT, "dlg_commands_table.cpp").scan(/"(dc_\w+)"/).flatten
    refute_empty keywords
    refute_empty commands
    text = page
    (keywords + commands).uniq.each { |word| assert_includes text, "`#{word}`", "#{word} is missing from the page" }
  end

  # The sentences name the loader's keywords, no more and no fewer, so a keyword added to the
  # table without a sentence, or a sentence for a word the loader does not know, is caught.
  def test_every_keyword_has_one_sentence
    keywords = DialogKeywords.source(ROOT, "dcl_keywords.cpp").scan(/^\s*(?:\w+\(|dcl_keyword\{)"(\w+)"/).flatten.uniq
    said = DialogKeywords.meanings(ROOT)
    assert_empty keywords - said.keys, "keywords without a sentence in docs/#{DialogKeywords::MEANINGS}"
    assert_empty said.keys - keywords, "sentences for words the loader does not know"
  end

  def test_generated_rows_carry_type_and_default
    rows = DialogKeywords.keyword_rows(ROOT).to_h { |word, group, type, default| [word, [group, type, default]] }
    { "label" => [:attribute, "translated text", '""'], "is_enabled" => [:attribute, "int", "1"],
      "min_value" => [:attribute, "real", "-99999999"], "tics" => [:attribute, "int", "10"],
      "edit_box" => [:control, "EDIT", ""], "exit_command" => [:event, "command list", ""] }.each do |word, expected|
      assert_equal expected, rows[word], word
    end
  end
end
