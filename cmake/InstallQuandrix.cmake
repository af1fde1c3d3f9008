# Installing the game the standard way (GNUInstallDirs):
#   <bindir>/quandrix                                   the program
#   <datadir>/quandrix/Data/                            the data folder: the start-up file, the
#                                                       computer-player file and the loose data files
#   <datadir>/quandrix/Resources/                       the string tables
#   <datadir>/applications/<id>.desktop                 the desktop entry
#   <datadir>/metainfo/<id>.metainfo.xml                the AppStream metainfo
#   <datadir>/icons/hicolor/<n>x<n>/apps/<id>.png       the icon at the usual sizes
#   <datadir>/doc/quandrix/                             README and LICENSE
# The data goes in once, as loose files: the start-up file's look-up reads a file from disk before
# the archive, and the character data is read by listing its folder, which only loose files serve;
# the archive beside them would be 8 MB that nothing reads (start-up measured the same either way).
if(TARGET quandrix)
  install(TARGETS quandrix RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
install(FILES README.md LICENSE DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/quandrix")
if(QX_DATA)
  # Everything but the packed archive at the folder's top (model archives under data/ are files
  # of their own and stay).
  install(DIRECTORY "${QX_DATA_DIR}/" DESTINATION "${QX_INSTALL_TREE_DIR}/${QX_DATA_FOLDER_NAME}"
          REGEX "/Quandrix\\.dma$" EXCLUDE)
  install(DIRECTORY "${QX_RESOURCES_DIR}/" DESTINATION "${QX_INSTALL_TREE_DIR}/Resources")
  install(FILES "${QX_DESKTOP_DIR}/${QX_DESKTOP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${QX_DESKTOP_DIR}/${QX_DESKTOP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(DIRECTORY "${QX_DESKTOP_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
endif()
