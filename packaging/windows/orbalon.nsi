; The installer for all users of a machine, made from the portable folder: makensis
; -DVERSION=… -DSTAGE=<folder> -DICON=<orbalon.ico> -DOUTFILE=<setup.exe> orbalon.nsi
Unicode true
; A 64-bit installer for a 64-bit game.
Target amd64-unicode
!include "MUI2.nsh"

Name "Orbalon"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Orbalon"
InstallDirRegKey HKLM "Software\Orbalon" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Orbalon ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orbalon"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\orbalon.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Orbalon"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  ; Installed here, the folder is the game's: every player keeps an own settings file under
  ; %APPDATA%\orbalon.
  FileOpen $0 "$INSTDIR\installed-by-package" w
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Orbalon.lnk" "$INSTDIR\orbalon.exe" "" "$INSTDIR\orbalon.exe" 0

  WriteRegStr HKLM "Software\Orbalon" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Orbalon"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Orbalon team"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orbalon.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what was installed and nothing else: a folder chosen by the player may hold more, and
; the players' own settings stay theirs.
Section "Uninstall"
  !include "${FOLDER_FILES}"
  Delete "$INSTDIR\installed-by-package"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\platforms"
  RMDir "$INSTDIR\styles"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Orbalon.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Orbalon"
SectionEnd
