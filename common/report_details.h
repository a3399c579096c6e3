#pragma once

#include <cstddef>
#include <string>

namespace common {

// Someone the documents name with a position and a name: who made the calculation, who checked
// it, who approves it.
struct ReportPerson {
    std::string position = {};  // "Инженер-эколог"
    std::string name = {};      // "И. И. Иванов"
    bool operator==(const ReportPerson&) const = default;
    bool empty() const { return position.empty() && name.empty(); }
};

// What the user enters once under "Сведения для отчета..." for the documents of both programs:
// the title block's organisation, object and address, the «УТВЕРЖДАЮ» block's approver, the
// signature block's author and checker, and the method or regulations the user names in their
// own words. An empty field is left out of the documents.
struct ReportDetails {
    std::string organization = {};
    std::string object = {};
    std::string address = {};
    ReportPerson author = {};    // Исполнитель
    ReportPerson checker = {};   // Проверил
    ReportPerson approver = {};  // Утверждаю
    std::string method = {};  // Методика / нормативная база; may hold several lines
    bool operator==(const ReportDetails&) const = default;
    bool empty() const { return *this == ReportDetails{}; }
};

// Characters of one field; the method's text may be longer.
inline constexpr std::size_t MaxDetailCharacters = 300;
inline constexpr std::size_t MaxMethodCharacters = 2000;

}  // namespace common
