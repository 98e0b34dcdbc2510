# Per package kind: the portable archive is one folder with bin/ and share/ in it.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()
