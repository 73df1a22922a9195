if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The first start's size, Open and the window's size, the recent files.
lobeset_app_test(file_menu_test)
