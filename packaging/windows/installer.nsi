; The 64-bit installer: per machine into Program Files, a Start-menu shortcut
; that plays in each player's %APPDATA%\Vantrel2, and an entry in the
; installed programs with its uninstaller. Uninstalling removes what was
; installed and nothing else: the players' results and settings stay.
; scripts/build-windows.sh defines VERSION, STAGE (the installed files),
; FILES (their list, to remove), ICON and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel2"

Name "Vantrel II"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Vantrel II"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Vantrel II"
VIAddVersionKey "FileDescription" "Vantrel II setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Vantrel II.lnk" "$INSTDIR\vantrel2.exe" \
    '--directory "%APPDATA%\Vantrel2"' "$INSTDIR\vantrel2.exe" 0
  WriteRegStr HKLM "${KEY}" "DisplayName" "Vantrel II"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\vantrel2.exe,0"
  WriteRegStr HKLM "${KEY}" "Publisher" "Vantrel II developers"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Vantrel II.lnk"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
