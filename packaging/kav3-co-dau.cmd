@echo off
rem KAV III in the edition with Vietnamese diacritics: a console that shows
rem UTF-8 (code page 65001) and KAV3_DAU=1, in the folder of this file like
rem kav3.exe started with a double click. The code page is set back at the end.
setlocal
for /f "tokens=2 delims=:." %%c in ('chcp') do set "KAV3_CODE_PAGE=%%c"
chcp 65001 >nul
set KAV3_DAU=1
cd /d "%~dp0"
kav3.exe %*
set "KAV3_STATUS=%ERRORLEVEL%"
if defined KAV3_CODE_PAGE chcp %KAV3_CODE_PAGE: =% >nul
exit /b %KAV3_STATUS%
