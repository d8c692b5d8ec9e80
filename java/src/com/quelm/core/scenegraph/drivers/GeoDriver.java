package com.quelm.core.scenegraph.drivers;

import com.quelm.core.scenegraph.Driver;

/**
 * Moves content to its place on Earth as seen from the device: x is east, y north and z up, in
 * metres. Latitudes are degrees north and longitudes degrees east.
 */
public final class GeoDriver extends Driver {
  public GeoDriver() {
    super(alloc());
  }

  public void setLocation(double latitude, double longitude, float altitude) {
    setLocation(ptr, latitude, longitude, altitude);
  }

  public void setDeviceLocation(double latitude, double longitude, float altitude) {
    setDeviceLocation(ptr, latitude, longitude, altitude);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setLocation(
      long handle, double latitude, double longitude, float altitude);

  private static native void setDeviceLocation(
      long handle, double latitude, double longitude, float altitude);
}
