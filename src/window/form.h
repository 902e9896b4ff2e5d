// The game's one window: its controls, the window-wide state, and every
// handler of the form. Each .cpp of this folder holds one area of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/text_image.h"
#include "results/results_file.h"
#include "settings/commands.h"
#include "settings/settings.h"
#include "toolkit/controls.h"

class TDrimmelGame;
class IPlayObserver;
class TSettingsPanel;
struct TSettingsTexts;

// The faces of every font the window uses, to be opened ahead of time.
std::vector<TFontRequest> WindowFaces();

class TForm1 : public TForm {
 public:
  // Builds the layout, then runs FormCreate; the destructor runs FormDestroy.
  TForm1();
  ~TForm1() override;

  // Controls, in creation order. The form owns them all. Their names are the
  // form designer's; each one's role is beside it.
  TPaintBox* PB;       // the well, painted by DrawWell
  TLabel* lbS;         // "AUTO PLAYING!!!" while the computer plays
  TLabel* Label1;      // "SCORE" heading
  TLabel* Label2;      // "LEVEL" heading
  TLabel* lbLe;        // the level's digits
  TLabel* lbLi;        // the score's digits
  TLabel* Label4;      // "Top 30", the results table's title
  TLabel* Label5;      // "Game by ...", bottom right
  TLabel* Label6;      // "VANTREL II", top left
  TLabel* Label7;      // "Idea by ...", bottom right
  TImage* Image1;      // the program's icon (hidden; the title's icon)
  TImage* Image2;      // the "Reports" icon (hidden; the disguise's)
  TImage* Image3;      // right frame strip
  TImage* Image4;      // left frame strip
  TImage* Image5;      // top frame strip
  TImage* Image6;      // bottom frame strip
  TLabel* LBBonus;     // "BONUS", flashed after a big landing
  TLabel* Label3;      // "GAME OVER" over the well
  TLabel* Label8;      // the hint under the table: right-click erases it
  TLabel* Label11;     // the language switch: the other language's name
  TImage* ImageRus;    // the Russian flag: switches to Russian
  TImage* ImageEng;    // the English flag: switches to English
  TGroupBox* GB5;      // the frame under the results table; takes its right-click
  TListView* LV1;      // the results table
  TListView* LV2;      // the keys and what they do
  TEdit* Edit1;        // the name box of a result in the table
  TGroupBox* GBAbout;  // the about panel (F1)
  TImage* Image7;      // the program's icon on the about panel
  TLabel* LBAbout;     // the about panel's text
  TLabel* Label10;     // the web link on the about panel
  TLabel* Label9;      // the e-mail link on the about panel
  TApplicationEvents* ApplicationEvents1;  // receives the game's notifications
  TTimer* Timer1;                          // the fall tick, at the level's interval
  TPopupMenu* PopupMenu1;                  // the results table's right-click menu
  TMenuItem* Erase_Results;                // its one item: erase the table
  TTimer* Timer3;                          // the lock delay after a drop, every 20 ms

  // Lives exactly as long as the window.
  std::unique_ptr<TDrimmelGame> Game;
  // The results file as this window last read or wrote it.
  TResultsFile ResultsFile{kResultsFileName};
  // Watches play for the headless simulator; null in the program.
  IPlayObserver* Observer = nullptr;

  // Window state; flags hold 0 or 1.
  std::uint8_t AutopilotOn = 0;
  std::uint8_t KeyPressed = 0;  // a key got past the guards since the last lock-delay tick
  std::uint8_t UserPaused = 0;  // the pause the player asked for
  std::uint8_t FullScreen = 0;
  std::uint8_t ConfirmingErase = 0;
  std::int32_t LevelTicks = 0;   // fall ticks since the last level rise
  std::uint32_t GraceCount = 0;  // lock-delay counter after a drop
  std::int32_t CellSize = 0;     // pixels, side of one cell square
  std::int32_t WellWidth = 0;    // pixels
  std::int32_t WellHeight = 0;   // pixels
  std::int32_t SavedLeft = 0;    // window position before full screen
  std::int32_t SavedTop = 0;
  std::int32_t DesktopWidth = 0;  // the display mode to return to
  std::int32_t DesktopHeight = 0;
  std::int32_t DesktopRefresh = 0;  // Hz
  std::int32_t DesktopBits = 0;     // bits per pixel
  std::uint8_t SymbolsOn = 0;       // a symbol on each coloured cell (key C)
  // The player's settings, and where they are kept; empty: they are not (tests).
  TSettings Settings;
  std::filesystem::path SettingsFile;

  // Start-up, drawing (form.cpp, draw.cpp).
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormPaint(TObject* Sender);
  // Paints Game->ViewWell into PB at once, through an off-screen bitmap.
  void DrawWell();
  // Paints Game->ViewWell onto the canvas, at its top left.
  void PaintWell(TCanvas& canvas);
  void PaintSteadyMark(TCanvas& canvas, int left, int top) const;
  // Takes the player's kept settings from file, symbols on also when asked
  // for; warns on standard error about a file that cannot be read or is
  // damaged (player_settings.cpp).
  void UseSettings(const std::filesystem::path& file, bool symbols);
  // Puts Settings to work: the keys, their repeat, the symbols.
  void ApplySettings();
  // Writes Settings to the settings file; says on standard error when it cannot.
  void KeepSettings();
  // The key-help list names the player's keys where they are not the
  // game's own (layout.cpp).
  void ShowKeysInKeyHelp();
  // A change made in the settings panel: put to work and kept at once.
  void ChangeSettings(const TSettings& settings);

  // The settings panel (settings_panel.cpp): the key F2 opens it over the
  // window, pausing a running game; closing gives the player's pause back.
  std::unique_ptr<TSettingsPanel> SettingsPanel;
  void ShowSettings();
  void CloseSettings();
  bool SettingsOpen() const;
  // The panel's texts in the window's language.
  const TSettingsTexts& SettingsTexts() const;

  // Keys and timers (keys.cpp, timers.cpp).
  void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  void Timer1Timer(TObject* Sender);
  void Timer2Timer();  // counts a fall tick towards the next level (no timer of its own)
  void Timer3Timer(TObject* Sender);
  // Waits with the game paused; handles no messages meanwhile.
  void Delay(DWORD Milliseconds);

  // Game notifications and the landing (notifications.cpp).
  void ApplicationEvents1Message(TMsg& Msg, bool& Handled);
  void Bonus();

  // Results table and name entry (results_ui.cpp).
  void Res_Item_Edit(const std::string& Text, std::uint8_t Place, std::uint8_t Column);
  std::uint8_t CheckPlace(std::uint8_t Place);
  void Edit1Change(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void GB5MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Erase_ResultsClick(TObject* Sender);
  void Write_Res();
  void Read_Res();

  // Languages (language.cpp).
  void ChangeLang(const std::string& Lang);
  std::string ReadString(const std::string& Lang, const std::string& Ident,
                         const std::string& Default);
  void Label11Click(TObject* Sender);
  void ImageEngClick(TObject* Sender);
  void ImageRusClick(TObject* Sender);

  // Display mode and activation (fullscreen.cpp).
  void ReadDisplayMode();
  // True when the display took the mode, at the asked rate or a fallback one.
  bool SetDisplayMode(std::int32_t Bits, std::int32_t Width, std::int32_t Height,
                      std::int32_t Frequency);
  void SetFullScr();
  void SetNotFullScr();
  // WM_ACTIVATE, after the toolkit's own handling of it (WndProc).
  void ActivationChanged(TMsg& Msg);

  // About panel and link labels (about.cpp).
  void ShowAbout();
  void Label9Click(TObject* Sender);
  void Label10Click(TObject* Sender);
  void Label9MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Label9MouseLeave(TObject* Sender);
  void Label10MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Label10MouseLeave(TObject* Sender);
  void Label11MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Label11MouseLeave(TObject* Sender);

  void WndProc(TMsg& msg) override;

 private:
  void CreateComponents();
  // The command of a key that got past the guards.
  void RunCommand(TCommand command);
  // Key A: the computer takes over or hands back.
  void SwitchAutopilot();
  // Key C: symbols on the cells on or off, kept in the settings file.
  void SwitchSymbols();
  // The handled game notifications (notifications.cpp).
  void GameStarted();
  void GameOver();
  void FigureLanded();
  void PlayOnForComputer();
  // Tells of a damaged results file that a save moved aside.
  void ReportMovedAside(const TResultsFile::TSaved& saved);
  // The results row a new game takes: the row count + 1, at most 255.
  std::uint8_t PlaceAfterLastRow() const;
  // DrawWell's off-screen picture, kept from one draw to the next: the fall
  // tick draws the well every second, even at rest.
  TBitmap wellPicture_;
};

// The one window of the program, while it exists.
extern TForm1* Form1;
