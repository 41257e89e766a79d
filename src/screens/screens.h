// The front-end screens: the screen of each game mode outside the world, which the mode table
// of core/mode_machine.cpp runs once per frame, and what the screens draw of each other.
#pragma once

#include <cstdint>
#include <string_view>

class CGame;

namespace screens {

void ScreenMainMenu(CGame& game);
void ScreenConnecting(CGame& game);
void ScreenConnectionLost(CGame& game);
void ScreenMessage(CGame& game);
void ScreenWaitingResponse(CGame& game);
void ScreenQuit(CGame& game);
void ScreenCreateAccount(CGame& game);
void ScreenLogin(CGame& game);
void ScreenSelectServer(CGame& game);
void ScreenCharacterInUse(CGame& game);
void ScreenSelectCharacter(CGame& game);
void ScreenDeleteCharacter(CGame& game);
void ScreenCreateCharacter(CGame& game);
void ScreenLoginResult(CGame& game);
void ScreenChangePassword(CGame& game);
void ScreenVersionMismatch(CGame& game);

// The background of the account form with the typed values (background code '0'); no flip.
void DrawLoginBackground(CGame& game);
void ResetMenuFocus(CGame& game);
// The login box, the character selection and the creation form drawn without cursor and
// without flipping, as the screens behind the connection and result screens.
void DrawLoginBox(CGame& game, const char* account, const char* password, int mouseX, int mouseY,
                  int unused);
void DrawSelectCharacter(CGame& game, int ignored1, int ignored2, int mouseX, int mouseY, int form);
// 1 when the form may be created, else 0.
int DrawCreateCharacter(CGame& game, const char* name, int mouseX, int mouseY, int pointsLeft);
// The screen behind a connection or result screen, by the first character of screenCode.
void DrawScreenBehind(CGame& game, char backgroundCode);
// A fresh random look for the creation form, every stat at 10.
void RandomizeNewCharacter(CGame& game);

// Tab: the focus moves to the screen's next item, or with back to the one before; both wrap.
void StepMenuFocus(CGame& game, bool back);
// The in-world frame's step of the third glare pulse, swinging between -50 and 0.
void SwingGlarePulse2(CGame& game);
// The map code of the character entering the world, as the world data names it.
void SetEnteringMapName(CGame& game, std::string_view code);
// No connecting screen is shown.
void HideConnectingScreen(CGame& game);
// The start-up: no player or account name, no password, the preview facing south-east.
void ForgetAccountAndPreview(CGame& game);
// The server's disconnect notice: the connection-lost screen returns at once.
void ReturnAtOnceWhenLost(CGame& game);

}  // namespace screens
