// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a position, then (after the first line end) as a move on it: reading must
// never crash, a refusal is one line, and a board read back from its own text is the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Notation.h"

unsigned long ErrorMessage(const char*)
{
    return 0;
}

namespace {

void Check(bool b)
{
    if (!b)
        std::abort();
}

void CheckOneLine(const std::string& sError)
{
    Check(!sError.empty());
    for (const char ch : sError)
        Check(ch >= ' ' && ch <= '~');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t cb)
{
    const std::string_view sInput(reinterpret_cast<const char*>(pData), cb);
    const auto iEnd = sInput.find('\n');
    const std::string_view sPosition = sInput.substr(0, iEnd);
    const std::string_view sMove = iEnd == std::string_view::npos ? std::string_view() : sInput.substr(iEnd + 1);

    std::string sError;
    const auto board = ParsePosition(sPosition, sError);
    if (!board) {
        CheckOneLine(sError);
        return 0;
    }
    Check(board->iRows >= 5 && board->iRows <= 9 && board->iCols >= 5 && board->iCols <= 9);
    const std::string sText = FormatPosition(*board);
    std::string sAgainError;
    const auto again = ParsePosition(sText, sAgainError);
    Check(again.has_value());
    Check(FormatPosition(*again) == sText);
    Check(DescribeMove(*board, *board).empty());

    std::string sMoveError;
    if (const auto move = ParseMove(*board, sMove, sMoveError)) {
        Check(IsOnBoard(&*board, move->iFromRow, move->iFromCol) && IsOnBoard(&*board, move->iToRow, move->iToCol));
        Check(CellAt(&*board, move->iToRow, move->iToCol) == CELL_EMPTY);
    } else {
        CheckOneLine(sMoveError);
    }
    return 0;
}
