#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "formats/key_value.h"
#include "formats/task_file.h"
#include "formats/utf8.h"

// How the task and result files read their "key=value" lines: a block of fields read whole, then
// taken out field by field, so that the first fault is the one reported and a field left over is
// unknown. For the two readers only.
namespace formats::task_fields {

// The fields of one block of "key=value" lines, with the line each stands on.
struct Value {
    std::string_view text;
    int line = 0;
};

class Reader {
  public:
    Reader(std::string_view bytes, int firstLine) : bytes_(bytes), line_(firstLine - 1) {}

    // The next line without its line end, or nothing at the end of the bytes; an error for a last
    // line without its end or a line that is not UTF-8.
    std::variant<std::monostate, std::string_view, TaskFileError> next() {
        if (at_ >= bytes_.size())
            return std::monostate();
        ++line_;
        const std::size_t newline = bytes_.find('\n', at_);
        if (newline == std::string_view::npos)
            return TaskFileError{line_, TaskFileProblem::noLineEnd, {}, {}};
        std::string_view text = bytes_.substr(at_, newline - at_);
        at_ = newline + 1;
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        if (!isValidUtf8(text))
            return TaskFileError{line_, TaskFileProblem::notUtf8, {}, {}};
        return text;
    }
    int line() const { return line_; }
    // The bytes from the start of the line last read.
    std::string_view fromLastLine() const { return bytes_.substr(lastStart_); }
    void markLine() { lastStart_ = at_; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t lastStart_ = 0;
    int line_;
};

// The fields of a block, read until a line starting with stopAt (left unread but for its start)
// or the end; an error for a line that is no field or a field twice.
struct Block {
    std::map<std::string, Value, std::less<>> fields;
    std::optional<std::string_view> stopLine;
};

inline std::variant<Block, TaskFileError> readBlock(Reader& reader, std::string_view stopAt) {
    Block block;
    while (true) {
        reader.markLine();
        auto next = reader.next();
        if (auto* error = std::get_if<TaskFileError>(&next))
            return *error;
        if (std::holds_alternative<std::monostate>(next))
            return block;
        const std::string_view line = std::get<std::string_view>(next);
        if (!stopAt.empty() && line.starts_with(stopAt)) {
            block.stopLine = line;
            return block;
        }
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return TaskFileError{reader.line(), TaskFileProblem::notKeyValue, {}, {}};
        const std::string key(line.substr(0, equals));
        if (const auto earlier = block.fields.find(key); earlier != block.fields.end())
            return TaskFileError{reader.line(), TaskFileProblem::fieldTwice, key,
                                 std::to_string(earlier->second.line)};
        block.fields.emplace(key, Value{line.substr(equals + 1), reader.line()});
    }
}

// Takes the fields out of a block one by one; the first failure is kept, and whatever is left
// once the block is read is unknown.
class Fields {
  public:
    explicit Fields(Block& block) : block_(block) {}

    bool failed() const { return error_.has_value(); }
    const TaskFileError& error() const { return *error_; }
    bool has(std::string_view key) const { return block_.fields.contains(key); }

    std::optional<std::string> text(const std::string& key, std::size_t maxChars) {
        const auto value = take(key);
        if (!value)
            return std::nullopt;
        std::optional<std::string> t = unescaped(value->text);
        if (!t)
            return fail(value->line, TaskFileProblem::badEscape, key, {});
        if (fieldCharacters(*t) > maxChars)
            return fail(value->line, TaskFileProblem::tooLong, key, std::to_string(maxChars));
        return t;
    }

    std::optional<int> integer(const std::string& key, int low, int high) {
        const auto value = take(key);
        if (!value)
            return std::nullopt;
        const std::optional<int> n = plainInteger(value->text);
        if (!n)
            return fail(value->line, TaskFileProblem::notANumber, key, std::string(value->text));
        if (*n < low || *n > high)
            return fail(value->line, TaskFileProblem::outOfRange, key, std::string(value->text));
        return n;
    }

    std::optional<std::int32_t> thousandths(const std::string& key, std::int32_t low,
                                            std::int32_t high) {
        const auto value = take(key);
        if (!value)
            return std::nullopt;
        const std::optional<std::int32_t> n = plainThousandths(value->text);
        if (!n)
            return fail(value->line, TaskFileProblem::notANumber, key, std::string(value->text));
        if (*n < low || *n > high)
            return fail(value->line, TaskFileProblem::outOfRange, key, std::string(value->text));
        return n;
    }

    // One of names, as its index.
    std::optional<std::size_t> oneOf(const std::string& key,
                                     std::span<const std::string_view> names,
                                     TaskFileProblem unknown) {
        const auto value = take(key);
        if (!value)
            return std::nullopt;
        const auto found = std::find(names.begin(), names.end(), value->text);
        if (found == names.end())
            return fail(value->line, unknown, key, std::string(value->text));
        return static_cast<std::size_t>(found - names.begin());
    }

    // A comma-separated list of names, each one of names and once; written in names' order.
    std::optional<std::vector<std::string>> names(const std::string& key,
                                                  std::span<const std::string_view> known) {
        const auto value = take(key);
        if (!value)
            return std::nullopt;
        std::vector<bool> given(known.size(), false);
        std::string_view rest = value->text;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view name = rest.substr(0, comma);
            const auto found = std::find(known.begin(), known.end(), name);
            if (found == known.end() || given[found - known.begin()])
                return fail(value->line, TaskFileProblem::unknownControl, key, std::string(name));
            given[found - known.begin()] = true;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (comma != std::string_view::npos && rest.empty())
                return fail(value->line, TaskFileProblem::unknownControl, key, std::string());
        }
        std::vector<std::string> out;
        for (std::size_t i = 0; i < known.size(); ++i) {
            if (given[i])
                out.emplace_back(known[i]);
        }
        return out;
    }

    // After every field was taken: the first left (by line) is unknown.
    bool noneLeft() {
        if (failed())
            return false;
        const Value* first = nullptr;
        std::string key;
        for (const auto& [k, v] : block_.fields) {
            if (first == nullptr || v.line < first->line) {
                first = &v;
                key = k;
            }
        }
        if (first != nullptr) {
            error_ = TaskFileError{first->line, TaskFileProblem::unknownField, key, {}};
            return false;
        }
        return true;
    }

  private:
    std::optional<Value> take(const std::string& key) {
        if (failed())
            return std::nullopt;
        const auto found = block_.fields.find(key);
        if (found == block_.fields.end()) {
            error_ = TaskFileError{0, TaskFileProblem::missingField, key, {}};
            return std::nullopt;
        }
        const Value value = found->second;
        block_.fields.erase(found);
        return value;
    }
    std::nullopt_t fail(int line, TaskFileProblem problem, const std::string& key,
                        std::string detail) {
        error_ = TaskFileError{line, problem, key, std::move(detail)};
        return std::nullopt;
    }

    Block& block_;
    std::optional<TaskFileError> error_;
};

}  // namespace formats::task_fields
