#include <cmath>

#include "foundation/geometry/tolerances.h"
#include "run/messages.h"
#include "store/rules/variables.h"

namespace dorvinal {
namespace {

using rules::wholePart;

void assign(int target, int source) {
  const bool isLiteral = cmparamt.names.text(source).starts_with(rules::literalQuote);
  cmparamt.value[target] = isLiteral ? static_cast<float>(source) : cmparamt.value[source];
  cmparamt.isNumber[target] = isLiteral ? 0 : 1;
  // Only the characters of a new text can be taken from a variable that holds a literal.
  if (target == rules::idOf("NTTXT") && cmparamt.isNumber[source] == 0) cmparamt.isNumber[target] = 0;
}

float modulo(float dividend, float divisor) {
  if (divisor < 1) {
    logLine("        WARNING ZERO IN MOD FUNCTION");
    return 0;
  }
  return static_cast<float>(wholePart(dividend) % wholePart(divisor));
}

float applied(char operation, float left, float right) {
  // clang-format off
  switch (operation) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    case '/': return left / right;
    case '%': return modulo(left, right);
    case '&': return static_cast<float>(wholePart(left) & wholePart(right));
    case '|': return static_cast<float>(wholePart(left) | wholePart(right));
    case '!': return static_cast<float>(wholePart(left) ^ wholePart(right));
    case '<': return left < right ? 1 : 0;
    case '>': return left > right ? 1 : 0;
    case '=': return equalt(left, right) ? 1 : 0;
    case '^': return std::pow(left, right);
    case '$': return left * std::sin(right);
    case '@': return left * std::cos(right);
    default: return left;
  }
  // clang-format on
}

/// Replaces the target, which is the condition, by the operand behind "?" or by the one behind the next
/// ":". Gives the operand at which the statement goes on.
int choose(int target, int ifTrue, int end) {
  int ifFalse = ifTrue + 1;
  while (ifFalse < end && cmrules.operatorAfter[ifFalse - 1] != ':') ++ifFalse;
  if (ifFalse == end) ifFalse = ifTrue;
  const bool holds = std::abs(cmparamt.value[target]) >= tolern.coincidence;
  assign(target, cmrules.operand[holds ? ifTrue : ifFalse]);
  return ifFalse + 1;
}

}  // namespace

// The target is the accumulator, so an operand that names it reads the value built so far.
void rleval(int statement) {
  const int first = cmrules.statementEnd[statement - 1];
  const int end = cmrules.statementEnd[statement];
  if (end - first < 2) return;

  const int target = cmrules.operand[first];
  assign(target, cmrules.operand[first + 1]);
  for (int next = first + 2; next < end;) {
    const char operation = cmrules.operatorAfter[next - 1];
    if (operation == '?') {
      next = choose(target, next, end);
    } else {
      float& accumulator = cmparamt.value[target];
      accumulator = applied(operation, accumulator, cmparamt.value[cmrules.operand[next++]]);
    }
  }
}

}  // namespace dorvinal
