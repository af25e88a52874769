// Start-up, the window handles, and the game control with its thinking threads.
#pragma once

#include <mutex>


#include "platform/Platform.h"

extern HAB hab;
extern char szTitle[64];
extern HWND hWndFrame, hWndClient;
extern HWND hBoardWndFrame, hBoardWndClient;
extern HWND hRedWndFrame, hRedWndClient;
extern HWND hGreenWndFrame, hGreenWndClient;
extern HPOINTER hXPointer, hHandPointer, hGrabPointer, hSinglePointer, hDoublePointer, hBulbPointer;

// Held by a thinking thread for its test-and-install of a result, and by the interface
// thread while it starts a new game, stores a new board size or plays a person's move.
// Recursive, so that the options dialog can hold it across its size store and the
// StartNewGame that follows, which takes it too.
extern std::recursive_mutex GameLock;

void StartInterface();
void StartNewGame();
int ComputersTurn();
void LaunchThinking();
void StartThinking(ULONG ulSearch);
// When no thread can be started for a search: the side to move passes to a person and the
// error box says so. The game stays playable.
void ComputerCannotThink();
void CenterWindow(HWND hwnd);

// StartInterface in its three stages, for tests that look at the windows between them.
void OpenInterface();      // everything up to the message loop
void RunMessageLoop();     // until the quit message
void CloseInterface();     // the take-down
void LoadPointers();       // the six pointer shapes, in start-up order

// Makes every search launched so far stale; one that has not installed its result yet
// never will. Called before the windows are taken down.
void RetireAllSearches();

MRESULT ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
