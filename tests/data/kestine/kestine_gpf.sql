-- The geodetic definitions of a Kestine project: a user projected CRS
-- 40000 on a user geographic CRS 40001 (ED50 datum, UTM zone 31N
-- conversion) and a user transformation 35000 from 40001 to WGS 84.
-- Coordinate systems, axes, units, methods and parameters are the built-in
-- rows of a new EPSG file.
insert into epsg_extent values (1262, 'World', 'World.', -90, -180, 90, 180, null, null, null, null, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_ellipsoid values (7030, 'WGS 84', 6378137, 9001, 298.257223563, null, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_ellipsoid values (7022, 'International 1924', 6378388, 9001, 297, null, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_primemeridian values (8901, 'Greenwich', 0, 9102, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_datum values (6326, 'World Geodetic System 1984', 'geodetic', null, null, 7030, 8901, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_datum values (6230, 'European Datum 1950', 'geodetic', null, '1950', 7022, 8901, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_coordinatereferencesystem values (4326, 'WGS 84', 1262, 'geographic 2D', 6422, 6326, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (40001, 'Kestine ED50', 1262, 'geographic 2D', 6422, 6230, null, null, null, null, null, null, null, 'USER', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (40000, 'Kestine ED50 / UTM 31N', 1262, 'projected', 4400, null, 40001, 16031, null, null, null, null, null, 'USER', '2020-01-01', null, 0, 1);
insert into epsg_coordoperation values (16031, 'UTM zone 31N', 'conversion', null, null, null, null, 1262, null, null, 9807, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8801, 0, null, 9102);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8802, 3, null, 9102);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8805, 0.9996, null, 9201);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8806, 500000, null, 9001);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8807, 0, null, 9001);
insert into epsg_coordoperation values (35000, 'Kestine ED50 to WGS 84', 'transformation', 40001, 4326, null, 1, 1262, null, 1, 9603, null, null, null, null, 'USER', '2020-01-01', null, 1, 0);
insert into epsg_coordoperationparamvalue values (35000, 9603, 8605, -87, null, 9001);
insert into epsg_coordoperationparamvalue values (35000, 9603, 8606, -98, null, 9001);
insert into epsg_coordoperationparamvalue values (35000, 9603, 8607, -121, null, 9001);
