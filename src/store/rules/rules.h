#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/codes.h"
#include "base/table.h"
#include "foundation/text/string_pool.h"

// A site's rules rewrite entities as they are loaded. docs/rules.md describes the language.

namespace dorvinal {

/// Every name that the rules use, with its value: variables, numerals, literal texts and keys.
struct Parameters {
  static constexpr int capacity = 1000;

  Table<float, capacity> value;
  Table<std::int32_t, capacity> isNumber;  ///< 0 when the value is the number of a literal text.
  StringPool<capacity + 1, 600000> names;
};

/// The compiled rules. Rule 1 sets the drawing's extents, and the lines of the rule file follow it. Behind
/// them lies the extended data of the current entity, compiled as one more rule.
struct Rules {
  static constexpr int capacity = 999;
  static constexpr int statementCapacity = 37499;
  static constexpr int operandCapacity = 150000;

  Table<std::int32_t, capacity + 1> layerKey, styleKey, colourKey;  ///< Numbers in `cmparamt`.
  Table<std::int32_t, capacity + 2, 0> ruleEnd;                     ///< One past each rule's last statement.
  Table<std::int32_t, operandCapacity> operand;                     ///< Numbers in `cmparamt`.
  Table<std::int32_t, statementCapacity + 1, 0> statementEnd;  ///< One past each statement's last operand.
  Table<char, operandCapacity> operatorAfter;                  ///< The character that follows each operand.
  std::int32_t nextStatement, nextOperand;
  std::int32_t ruleCount;
  std::int32_t active;
};

extern "C" Parameters cmparamt;
extern "C" Rules cmrules;

/// The number of a name, trimmed. A new one starts with the value that it spells; nothing when there is no
/// room for it (reported).
std::optional<int> par2ps(std::string_view name);
/// The text of a name, or its last characters when it is wider than `width`.
std::string_view ps2par(int id, int width = 256);

/// An operand of a statement and what ends it.
struct Operand {
  std::string_view text;
  char operatorAfter;
};

/// The column of the first character of the text that is in the set; 0 when none is.
int mindex(std::string_view text, std::string_view set);
/// The operand at a column of a statement; `position` moves behind its operator. The first call passes 0.
Operand nexpar(std::string_view statement, int& position);
/// Compiles statements, separated by commas, as the rule behind the last one, which it does not count. False,
/// and an empty rule, when the tables are full (reported).
bool lodrul(std::string_view statements);

/// True while the entities that are loaded pass through the rules.
bool rulesApply();
/// Runs the rules on an entity, which may get another type and a new item; the item is 0 when it was refused.
void parmet(Entity& entity);
/// True when the three keys of a rule select these attributes.
bool rmatch(Attributes attributes, int rule);
/// Runs one statement.
void rleval(int statement);

}  // namespace dorvinal
