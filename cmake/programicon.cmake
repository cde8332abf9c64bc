# The program's icon as PNGs, app/icons/shop-helper-SIZE.png, one per size
# of the hicolor theme's usual folders. scripts/make-icons.sh renders them
# from app/icons/shop-helper.svg; the build only copies them.
set(SHOP_HELPER_ICON_DIR "${CMAKE_CURRENT_LIST_DIR}/../app/icons")
set(SHOP_HELPER_ICON_SIZES 16 24 32 48 64 128 256)
