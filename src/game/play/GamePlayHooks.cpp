// The game screen's display around the board: the message bar, the seats' scores and negative markers,
// the avatars shown and the podium lights; the money texts and the fitting of long texts; and the
// running game's calls into the board control. Each request is also recorded in the trace.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/ctrl_text.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/ui/controls/ctrl_board.h"
#include "game/ui/controls/ctrl_picture.h"

namespace
{

// The first line of a text-table entry, or "".
const char* FirstLine(const char* key)
{
    text* t = TXT.FindTextKey(key);
    if (!t || t->lines.count == 0 || !t->lines[0]) return "";
    return t->lines[0];
}

// A profile's name, or "".
const char* NameOf(const tQuandrixPlayer* p)
{
    return p && p->GetName() ? p->GetName() : "";
}

// Writes the amount with comma thousands separators into out: the leading group with lead_pos (or
// lead_neg for a negative amount) and the groups of three below it, each as ",%03i".
void GroupAmount(char* out, size_t size, int amount, const char* lead_pos, const char* lead_neg)
{
    // Widened so that the smallest int has a size too.
    long long rest = amount < 0 ? -(long long)amount : (long long)amount;
    int groups[8];
    int count = 0;
    while (rest >= 1000 && count < 8)
    {
        groups[count++] = (int)(rest % 1000);
        rest /= 1000;
    }
    char tail[64] = "";
    size_t used = 0;
    for (int i = count - 1; i >= 0 && used < sizeof tail; --i)
    {
        const int n = std::snprintf(tail + used, sizeof tail - used, ",%03i", groups[i]);
        if (n < 0) break;
        used += (size_t)n;
    }
    std::snprintf(out, size, amount < 0 ? lead_neg : lead_pos, (int)rest, tail);
}

} // namespace

void cGamePlay::UpdateMessageBar(int kind)
{
    Trace("bar:" + std::to_string(kind));
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS || !seats[current_seat]) return;
    const char* name = NameOf(seats[current_seat]);
    char bar[256] = "";
    switch (kind)
    {
    case 1:
        std::snprintf(bar, sizeof bar, "%s%s", name, FirstLine("MSG_PLAYER_SELECTION"));
        break;
    case 2:
        // Only for a clue on the board (a cell outside it shows an empty bar).
        if (column >= 0 && column < 6 && row >= 0 && row <= 5)
        {
            const char* category = GetCategoryNameFormated(column);
            const char* value = GetTileName(column, row);
            std::snprintf(bar, sizeof bar, "%s %s %s %s $%s", name, "Selects", category ? category : "",
                          "for", value ? value : "");
        }
        break;
    case 3:
        if (column >= 0 && column < 6)
        {
            const char* category = GetCategoryName(column);
            std::snprintf(bar, sizeof bar, "%s", category ? category : "");
        }
        break;
    case 4:
        std::snprintf(bar, sizeof bar, "%s", FirstLine("QUESTION_MESSAGE_BAR"));
        break;
    case 5:
        std::snprintf(bar, sizeof bar, "%s, %s", name, FirstLine("ZARUZUDIDIZA_MESSAGE_BAR"));
        break;
    case 6:
        std::snprintf(bar, sizeof bar, "%s%s", name, FirstLine("ANSWER_MESSAGE_BAR"));
        break;
    case 7:
        std::snprintf(bar, sizeof bar, "%s", FirstLine("NEXT_ROUND_BAR"));
        break;
    default:
        break;
    }
    if (ctrl_text* t = SlotText(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR))
    {
        t->SetValue("%s", bar);
        t->RefreshLines();
    }
}

void cGamePlay::RefreshScreenScore()
{
    Trace("score");
    for (unsigned s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s])
        {
            ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK + s, false);
            if (ctrl_text* t = SlotText(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY + s))
                t->SetValue("%s", "");
            if (ctrl_text* t = SlotText(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME + s)) t->SetValue("%s", "");
            continue;
        }
        const float m = seats[s]->GetTempParameter(TEMP_MONEY);
        if (ctrl_text* t = SlotText(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY + s))
        {
            if (m >= 0.0f)
                t->SetValue("$%.0f", m);
            else
                t->SetValue("-$%.0f", -m);
        }
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK + s, m < 0.0f);
    }
}

void cGamePlay::RefreshScreenPlayers()
{
    Trace("players");
    for (unsigned s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        ctrl_animation* a = SlotAs<ctrl_animation>(GAME_SCREEN, slot::GAME_SCREEN::SEAT_AVATAR + s);
        if (!a) continue;
        a->SetPlayer(seats[s]);
        // The seat's reactions reach the avatar through its profile.
        if (seats[s]) seats[s]->avatar = a;
    }
    AllPlayersIdleNOW();
}

void cGamePlay::SetPodiumLights(int kind, int seat)
{
    Trace("lights:" + std::to_string(kind) + ":" + std::to_string(seat));
    if (kind != 0 && kind != 1) return;
    for (unsigned s = 0; s < GAMEPLAY_SEATS; ++s)
        if (ctrl_picture* p = SlotAs<ctrl_picture>(GAME_SCREEN, slot::GAME_SCREEN::PODIUM_LIGHT + s))
            p->SetPictureState(PICTURE_IDLE);
    if (kind == 0) return;
    const int lit = seat == -1 ? current_seat : seat;
    if (lit < 0 || lit >= GAMEPLAY_SEATS) return;
    if (ctrl_picture* p = SlotAs<ctrl_picture>(GAME_SCREEN, slot::GAME_SCREEN::PODIUM_LIGHT + (unsigned)lit))
        p->SetPictureState(PICTURE_ACTIVE);
}

const char* cGamePlay::CashConvert(int amount)
{
    static char buffer[128];
    GroupAmount(buffer, sizeof buffer, amount, "%i%s", "-%i%s");
    return buffer;
}

bool cGamePlay::CashConvertSDA(int amount, char* destination)
{
    if (!destination) return false;
    GroupAmount(destination, 128, amount, "$%i%s", "-$%i%s");
    return true;
}

void cGamePlay::ScaleCtrlTextToLineLen(ctrl_text* control, float scale, float)
{
    if (!control || !control->body) return;
    float widest = 0.0f;
    if (control->text_value && control->fnt)
        for (auto* n = control->text_value->lines.head.next; n; n = n->next)
        {
            const char* line = n->value;
            if (!line) continue;
            const float w = TXT.LineLength(line, control->fnt);
            if (w > widest) widest = w;
        }
    // A control without a line length (0: no wrapping) keeps the given scale.
    if (control->line_len > 0.0f && widest > control->line_len)
        control->body->SetScale(control->line_len / widest);
    else
        control->body->SetScale(scale);
}

void cGamePlay::SetBoardState(int board_state)
{
    Trace("board:" + std::to_string(board_state));
    if (ctrl_board* b = SlotAs<ctrl_board>(GAME_SCREEN, slot::GAME_SCREEN::BOARD))
        b->SetBoardState(board_state);
}

void cGamePlay::PauseBoard()
{
    Trace("board:pause");
    if (ctrl_board* b = SlotAs<ctrl_board>(GAME_SCREEN, slot::GAME_SCREEN::BOARD)) b->Pause();
}
