#pragma once

#include "records/ledgerfile.h"
#include "records/recordstore.h"

#include "core/result.h"

#include <functional>
#include <span>

namespace spesario {

// How a copy matches the articles of its records against the target's article list.
enum class ArticleMatch { Exact, IgnoringCase };

// Copies records into another ledger with their stored values: the target gains each record, the
// category (matched ignoring case) and the article (matched as told) that its lists lack, and the
// missing month, year, quarter and semester keys of each date. An older target is upgraded
// first. All of it is one transaction on the target: every row or none. progress, when given,
// receives 0..100 whenever the percentage changes. Returns the number of records copied.
kit::Result<int> copyRecords(Ledger& target, std::span<const RecordFields> rows,
                             ArticleMatch articles,
                             const std::function<void(int percent)>& progress = {});

} // namespace spesario
