# Installing like a Linux program: PREFIX/bin/kdxedit and its launcher kdx, PREFIX/share/kdxedit/
# with the help file and the empty desktop file, and the manual pages in PREFIX/share/man/man1.
# `make install` (PREFIX, default /usr/local; DESTDIR honoured) and `make uninstall` wrap it; the
# launcher finds the program and share/kdxedit/ beside its own bin/, so the layout is fixed.
install(TARGETS kdxedit RUNTIME DESTINATION bin)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/kdx/kdx.sh DESTINATION bin RENAME kdx)
install(FILES ${CMAKE_BINARY_DIR}/KDXHELP.HLP ${CMAKE_BINARY_DIR}/desktop/KDXEDIT.DSK
        DESTINATION share/kdxedit)
install(FILES ${CMAKE_SOURCE_DIR}/man/kdxedit.1 ${CMAKE_SOURCE_DIR}/man/kdx.1
        DESTINATION share/man/man1)
