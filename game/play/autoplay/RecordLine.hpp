#pragma once

#include <functional>
#include <string>
#include <vector>

// The whole-game bot's last line: "RECORD level=<n> exp=<x> ...", read from the player record.
struct RecordField {
    std::string name;
    std::function<std::string()> value;
};

// Every field of the line, in the order it is written. Each screen that keeps something in the record
// adds its fields here, in one place.
std::vector<RecordField> RecordFields();

// "RECORD name=value name=value ...".
std::string RecordLine(const std::vector<RecordField>& fields = RecordFields());
